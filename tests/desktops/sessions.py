"""The desktops players use, each started headless for as long as a `with` block runs: GNOME (mutter
alone and gnome-shell, on X11 and on Wayland), KDE's KWin (X11 and Wayland) and Xfce (xfwm4 with
its panel). Every desktop gets its own D-Bus session bus, its own runtime folder and home, and
every process it starts ends with it.

X11 desktops are xsession.Display with another window manager, so the game is driven there as the
end-to-end tests drive it. On the Wayland ones `x` is such a Display over the compositor's XWayland
(input through XTEST, which reaches X clients), and `native_env` is what a native client needs.
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import dbus

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from xsession import Display, START_TIMEOUT, end_group  # noqa: E402

from Xlib import display as xdisplay  # noqa: E402

SCREEN = (1920, 1080)


def wait_for(what, done, timeout=START_TIMEOUT, step=0.1):
    deadline = time.monotonic() + timeout
    while True:
        found = done()
        if found:
            return found
        if time.monotonic() > deadline:
            raise RuntimeError("%s: not within %d s" % (what, timeout))
        time.sleep(step)


class Bus:
    """A private D-Bus bus daemon with the session bus's rules."""

    def __init__(self):
        self._daemon = subprocess.Popen(
            ["dbus-daemon", "--config-file=/usr/share/dbus-1/session.conf", "--nofork",
             "--print-address=1"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            start_new_session=True, text=True)
        self.address = self._daemon.stdout.readline().strip()
        if not self.address:
            raise RuntimeError("dbus-daemon gave no address")
        self._mock = None

    def mock_logind(self):
        """python3-dbusmock's logind on this bus, as gnome-shell wants on the system bus."""
        self._mock = subprocess.Popen(
            [sys.executable, "-m", "dbusmock", "--system", "--template", "logind"],
            env=dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS=self.address),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        bus = dbus.bus.BusConnection(self.address)
        wait_for("the logind stand-in", lambda: bus.name_has_owner("org.freedesktop.login1"))
        bus.close()

    def connect(self):
        return dbus.bus.BusConnection(self.address)

    def activation_environment(self, env):
        """What services the bus starts on demand (kglobalaccel5 for KWin) find in their
        environment, as a desktop session's start-up sets it."""
        bus = self.connect()
        bus.call_blocking("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                          "UpdateActivationEnvironment", "a{ss}",
                          ({k: v for k, v in env.items() if k.isupper()},))
        bus.close()

    def close(self):
        for process in (self._mock, self._daemon):
            if process:
                end_group(process)


class XDesktop(Display):
    """Xvfb with a desktop's window manager in place of openbox."""

    NAME = "openbox"
    COMMAND = ["openbox"]
    ENV = {}
    SYSTEM_BUS = False
    # The quick tile or snap shortcut that makes the window shorter than designed, if the desktop
    # has one, as xdotool names its keys.
    TILE_KEYS = None
    # Whether the window manager can be told that the window is maximisable but not resizable.
    DRAG_RESIZE = True

    def __init__(self):
        super().__init__(*SCREEN)

    def __enter__(self):
        super().__enter__()
        try:
            self.bus = Bus()
            self.system_bus = Bus() if self.SYSTEM_BUS else None
            env = dict(self.ENV, DBUS_SESSION_BUS_ADDRESS=self.bus.address)
            if self.system_bus:
                self.system_bus.mock_logind()
                env["DBUS_SYSTEM_BUS_ADDRESS"] = self.system_bus.address
            self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus.address
            self.bus.activation_environment(dict(self.env, **env))
            self.start_window_manager(self.COMMAND, env, self.NAME)
            self.ready()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def ready(self):
        """Waits for what the desktop does after its window manager has taken windows in hand."""

    def __exit__(self, *exc):
        super().__exit__(*exc)
        for bus in (getattr(self, "bus", None), getattr(self, "system_bus", None)):
            if bus:
                bus.close()

    def tile(self, window):
        """Gives the active window the desktop's tile or snap shortcut, as the player presses it."""
        self.xdotool("key", self.TILE_KEYS)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True, timeout=60)


def invoke_kwin_shortcut(bus, name):
    connection = bus.connect()
    connection.call_blocking("org.kde.kglobalaccel", "/component/kwin",
                             "org.kde.kglobalaccel.Component", "invokeShortcut", "s", (name,))
    connection.close()


class Openbox(XDesktop):
    pass


class MutterX11(XDesktop):
    NAME = "mutter --x11"
    COMMAND = ["mutter", "--x11", "--replace", "--sm-disable"]
    ENV = {"XDG_CURRENT_DESKTOP": "GNOME", "XDG_SESSION_TYPE": "x11"}
    TILE_KEYS = "super+Left"


class GnomeShellX11(XDesktop):
    NAME = "gnome-shell X11"
    COMMAND = ["gnome-shell", "--x11", "--replace", "--sm-disable"]
    ENV = {"XDG_CURRENT_DESKTOP": "GNOME", "XDG_SESSION_TYPE": "x11"}
    SYSTEM_BUS = True
    TILE_KEYS = "super+Left"

    def ready(self):
        # The shell opens in the overview, and publishes its top bar's strut on the way.
        wait_for("the shell's top bar", lambda: (self.work_area() or (0, 0))[1] > 0)
        time.sleep(2)
        self.xdotool("key", "Escape")
        time.sleep(1)


class KWinX11(XDesktop):
    NAME = "kwin_x11"
    COMMAND = ["kwin_x11", "--replace"]
    ENV = {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5"}
    TILE_KEYS = "super+Up"

    def ready(self):
        # Until its effects and decorations are loaded, a few seconds after it names itself on
        # the root window, KWin puts a new window's frame at the top of the screen.
        bus = self.bus.connect()
        wait_for("KWin's effects", lambda: bus.name_has_owner("org.kde.KWin.Effect.WindowView1"))
        bus.close()
        time.sleep(2)

    def tile(self, window):
        # KWin's shortcuts go through kglobalaccel5, which here grabs no keys from Xvfb: the
        # shortcut is invoked there by name, as its key would.
        invoke_kwin_shortcut(self.bus, "Window Quick Tile Top")


class Xfce(XDesktop):
    NAME = "xfwm4 + xfce4-panel"
    COMMAND = ["bash", "-c", "xfwm4 --replace & sleep 3; exec xfce4-panel"]
    ENV = {"XDG_CURRENT_DESKTOP": "XFCE"}
    DRAG_RESIZE = False

    def ready(self):
        wait_for("the panel's strut", lambda: self.work_area() not in (None, (0, 0) + SCREEN))


X11_DESKTOPS = [MutterX11, GnomeShellX11, KWinX11, Xfce, Openbox]
# The desktops players use, as `make desktops-test` plays them.
DESKTOPS = [GnomeShellX11, KWinX11, Xfce]
