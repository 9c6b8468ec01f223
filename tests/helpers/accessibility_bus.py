"""The desktop's accessibility bus and its registry, which a screen reader and pyatspi read the
program through, on the session bus a test runs in."""

import subprocess

from helpers.waiting import wait_until
from helpers.xsession import stop


class AccessibilityBus:
    """The accessibility bus with its registry, on the session bus the test runs in, switched on
    as a screen reader switches it on when it starts."""

    def __init__(self, env):
        self.env = env
        self.processes = []

    def __enter__(self):
        self.processes.append(subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        bus = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus"]
        wait_until(lambda: subprocess.run(bus + ["org.a11y.Bus.GetAddress"], env=self.env,
                                          capture_output=True).returncode, lambda code: code == 0,
                   what="the accessibility bus answering", every=0.05)
        subprocess.run(bus + ["org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                              "string:IsEnabled", "variant:boolean:true"],
                       env=self.env, capture_output=True, check=True)
        self.processes.append(subprocess.Popen(
            ["/usr/libexec/at-spi2-registryd", "--use-gnome-session=false"], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            stop(process)
