"""The desktops players use, each started headless for as long as a `with` block runs: GNOME (mutter
alone and gnome-shell, on X11 and on Wayland), KDE's KWin (X11 and Wayland) and Xfce (xfwm4 with
its panel). Every desktop gets its own D-Bus session bus, its own runtime folder and home, and
every process it starts ends with it.

Each is an xsession.Display, so the game is driven there as the end-to-end tests drive it: on X11
with another window manager than openbox on Xvfb, on Wayland over the compositor's own XWayland
(input through XTEST, which reaches X clients only, or the compositor's own input, which reaches
everything: gnome-shell's remote desktop, KWin's fake input). Its `env` also names the Wayland
socket, for a native client.
"""

import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import dbus
import numpy as np
from PIL import Image
from Xlib import display as xdisplay

from helpers.game_window import DESIGN_POSITION
from helpers.waiting import START_TIMEOUT, wait_until
from helpers.xsession import FULL_HD, Display, end_group

SCREEN = FULL_HD  # every desktop's one screen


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
        wait_until(lambda: bus.name_has_owner("org.freedesktop.login1"), timeout=START_TIMEOUT,
                   what="the logind stand-in")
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
    XWAYLAND = True  # the game's window is an X one
    # Whether the window manager can be told that the window is maximisable but not resizable.
    DRAG_RESIZE = True
    # The compositor's own input (a CompositorInput), where a Wayland desktop offers one.
    input = None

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
        wait_until(lambda: (self.work_area() or (0, 0))[1] > 0, timeout=START_TIMEOUT,
                   what="the shell's top bar")
        time.sleep(2)
        self.xdotool("key", "Escape")
        time.sleep(1)


class KWinX11(XDesktop):
    NAME = "kwin_x11"
    COMMAND = ["kwin_x11", "--replace"]
    ENV = {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5"}
    TILE_KEYS = "super+Up"

    def ready(self):
        # KWin loads its decorations some seconds after it names itself on the root window; a
        # window mapped before gets its title bar later, above where it stands, and its frame
        # ends up at the top of the screen. Ready once a window of ours is given a title bar.
        screen = self._x.screen()
        probe = screen.root.create_window(*DESIGN_POSITION, 64, 64, 0, screen.root_depth)
        probe.map()
        self._x.flush()
        wait_until(lambda: self.frame_extents(probe.id)[2] > 0, timeout=START_TIMEOUT,
                   what="KWin's title bars")
        probe.destroy()
        self._x.flush()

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
        wait_until(lambda: self.work_area() not in (None, (0, 0) + SCREEN), timeout=START_TIMEOUT,
                   what="the panel's strut")


X11_DESKTOPS = [MutterX11, GnomeShellX11, KWinX11, Xfce, Openbox]



def connect(name, authority):
    """python-xlib reads the authority file's name from this process's own environment."""
    saved = os.environ.get("XAUTHORITY")
    if authority:
        os.environ["XAUTHORITY"] = authority
    try:
        return xdisplay.Display(name)
    finally:
        if saved is None:
            os.environ.pop("XAUTHORITY", None)
        else:
            os.environ["XAUTHORITY"] = saved


class WaylandDesktop(XDesktop):
    """A Wayland compositor started headless, with its XWayland as the X display that X clients
    (and xdotool, xprop, wmctrl) use. No Xvfb: the compositor is the screen."""

    SOCKET = None

    def __enter__(self):
        self._tmp = tempfile.mkdtemp(prefix="brixotal-desktop-")
        self.runtime = os.path.join(self._tmp, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, HOME=self._tmp,
                        XDG_CONFIG_HOME=os.path.join(self._tmp, "config"),
                        XDG_CACHE_HOME=os.path.join(self._tmp, "cache"),
                        XDG_SESSION_TYPE="wayland")
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"):
            self.env.pop(name, None)
        if getattr(self, "install_from", None):
            subprocess.run(["cmake", "--install", self.install_from, "--prefix",
                            os.path.join(self._tmp, ".local")], stdout=subprocess.DEVNULL,
                           check=True, timeout=120)
            # A desktop entry whose program is not on the path is left out; the game installs
            # among the games, as Debian's /usr/games.
            self.env["PATH"] = os.path.join(self._tmp, ".local", "games") + ":" + self.env["PATH"]
        try:
            self.bus = Bus()
            self.system_bus = Bus() if self.SYSTEM_BUS else None
            self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus.address
            if self.system_bus:
                self.system_bus.mock_logind()
                self.env["DBUS_SYSTEM_BUS_ADDRESS"] = self.system_bus.address
            self.env.update(self.ENV)
            self.bus.activation_environment(self.env)
            self.log = os.path.join(self._tmp, "compositor.log")
            with open(self.log, "w") as log:
                self._wm = subprocess.Popen(self.command(), env=self.env, stdout=log,
                                            stderr=subprocess.STDOUT, start_new_session=True)
            self.env["WAYLAND_DISPLAY"] = self.SOCKET
            x_display, x_authority = self.x_display()
            self.name = x_display
            self.env["DISPLAY"] = x_display
            if x_authority:
                self.env["XAUTHORITY"] = x_authority
            self.env["QT_QPA_PLATFORM"] = "xcb" if self.XWAYLAND else "wayland"
            self._x = connect(x_display, x_authority)
            self.ready()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        try:
            if self.input:
                self.input.close()
        finally:
            super().__exit__(*exc)


class CompositorInput:
    """Input that the compositor takes as a player's, so that it reaches its frames, its shortcuts
    and native clients alike: the pointer put on a pixel of the screen, and the left button. A
    subclass moves the pointer and presses the button its compositor's way."""

    BUTTON_LEFT = 0x110  # evdev's BTN_LEFT

    def move(self, x, y):
        """Puts the pointer on the screen's pixel x, y."""
        raise NotImplementedError

    def button(self, pressed):
        raise NotImplementedError

    def click(self, x, y):
        self.move(x, y)
        time.sleep(0.1)
        self.button(True)
        self.button(False)

    def drag(self, start, by, steps=5):
        self.move(*start)
        time.sleep(0.2)
        self.button(True)
        for step in range(1, steps + 1):
            self.move(start[0] + by[0] * step // steps, start[1] + by[1] * step // steps)
            time.sleep(0.1)
        self.button(False)


class FakeInput(CompositorInput):
    """KWin's fake-input protocol, through brixotal-fake-input (tests/desktops/fake-input), a
    Wayland client of the session that KWin trusts with it (KWinWayland.trust). The pointer goes
    to absolute places in KWin's logical pixels, without acceleration. Each command returns once
    KWin has handled it; a client that KWin refuses ends at once, and the first command then
    fails with what it said."""

    def __init__(self, client, env):
        self._client = subprocess.Popen([client], env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self._answers = []
        self._asked = 1  # its authentication answers first
        self._ended = None  # why it ended, once it has
        threading.Thread(target=lambda: self._answers.extend(self._client.stdout),
                         daemon=True).start()

    def move(self, x, y):
        self._send("move %d %d" % (x, y))

    def button(self, pressed):
        self._send("button %d %d" % (self.BUTTON_LEFT, pressed))

    def _send(self, command):
        try:
            self._client.stdin.write(command + "\n")
            self._client.stdin.flush()
        except BrokenPipeError:
            pass  # it ended: told below
        self._asked += 1
        wait_until(lambda: len(self._answers) >= self._asked or self._client.poll() is not None,
                   what="brixotal-fake-input's answer to %r" % command, every=0.002)
        if len(self._answers) < self._asked:
            if self._ended is None:
                self._client.wait(10)
                self._ended = "brixotal-fake-input ended with %s: %s" % (
                    self._client.returncode, self._client.stderr.read().strip())
            raise AssertionError("%s (at %r)" % (self._ended, command))

    def close(self):
        try:
            self._client.stdin.close()
        except BrokenPipeError:
            pass  # it ended first, with a command unread
        try:
            self._client.wait(10)
        except subprocess.TimeoutExpired:
            self._client.kill()
            self._client.wait()


class KWinWayland(WaylandDesktop):
    NAME = "kwin_wayland, XWayland"
    SOCKET = "brixotal-kwin"
    ENV = {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5",
           "KWIN_SCREENSHOT_NO_PERMISSION_CHECKS": "1"}
    TILE_KEYS = "super+Up"
    # The program that gives KWin a player's pointer (FakeInput), as scripts/desktops/test.sh
    # builds it; without it nothing reaches KWin's frame or a native client.
    FAKE_INPUT = os.environ.get("BRIXOTAL_FAKE_INPUT")
    SCREENSHOT = ("org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2")
    FORMATS = (4, 5, 6)  # QImage's RGB32, ARGB32 and its premultiplied form: BGRA in memory

    def command(self):
        if self.FAKE_INPUT:
            self.trust(self.FAKE_INPUT, "org_kde_kwin_fake_input")
        # The installed kwin_wayland carries file capabilities that a container refuses; a copy
        # without them runs, and must keep its name. The program it starts tells the X display
        # and ends: KWin goes on without it, and it would outlive KWin, outside its process group.
        folder = os.path.join(self._tmp, "kwin")
        os.mkdir(folder)
        shutil.copy("/usr/bin/kwin_wayland", os.path.join(folder, "kwin_wayland"))
        self._display_file = os.path.join(self._tmp, "x-display")
        teller = os.path.join(self._tmp, "tell-display")
        with open(teller, "w") as script:
            script.write('#!/bin/sh\necho "$DISPLAY" > %s\n' % self._display_file)
        os.chmod(teller, 0o755)
        return [os.path.join(folder, "kwin_wayland"), "--virtual", "--width", str(SCREEN[0]),
                "--height", str(SCREEN[1]), "--xwayland", "--socket", self.SOCKET,
                "--no-lockscreen", teller]

    def trust(self, program, interface):
        """Lets a program use one of the Wayland interfaces that KWin keeps from clients it does
        not trust, as a Plasma session does: KWin offers such an interface to a client whose
        executable is the Exec= of an application desktop entry listing it in
        X-KDE-Wayland-Interfaces, among the entries that its service cache knows. The entry goes
        where the session's user keeps them, and the cache is built again before KWin starts."""
        folder = os.path.join(self._tmp, ".local", "share", "applications")
        os.makedirs(folder, exist_ok=True)
        name = os.path.basename(program)
        with open(os.path.join(folder, name + ".desktop"), "w") as entry:
            entry.write("[Desktop Entry]\nType=Application\nName=%s\nExec=%s\nNoDisplay=true\n"
                        "X-KDE-Wayland-Interfaces=%s\n" % (name, os.path.abspath(program),
                                                            interface))
        subprocess.run(["kbuildsycoca5", "--noincremental"], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                       timeout=120)

    def x_display(self):
        def told():
            if self._wm.poll() is not None:
                raise RuntimeError("kwin_wayland ended: %s" % open(self.log).read()[-500:])
            return os.path.exists(self._display_file) and open(self._display_file).read().strip()
        return wait_until(told, timeout=START_TIMEOUT, what="kwin_wayland's XWayland"), None

    def ready(self):
        KWinX11.ready(self)
        if self.FAKE_INPUT:
            self.input = FakeInput(self.FAKE_INPUT, self.env)

    def tile(self, window):
        self.invoke_shortcut("Window Quick Tile Top")

    def invoke_shortcut(self, name):
        invoke_kwin_shortcut(self.bus, name)

    def windows_of(self, pid):
        """KWin's own account of a process's windows, each as its id and its frame's and its
        surface's (left, top, width, height) in logical pixels. A KWin script prints them, which
        reaches the compositor's log, between lines that this look's number marks."""
        self._looks = getattr(self, "_looks", 0) + 1
        mark = "js: brixotal-windows %d " % self._looks
        script = os.path.join(self._tmp, "windows.js")
        with open(script, "w") as out:
            out.write("workspace.clientList().forEach(function (w) {\n"
                      "    if (w.pid == %d) print('%s' + JSON.stringify(\n"
                      "        [w.internalId, w.frameGeometry, w.bufferGeometry]));\n"
                      "});\nprint('%send');\n" % (pid, mark[4:], mark[4:]))
        bus = self.bus.connect()

        def scripting(method, signature="", *args):
            return bus.call_blocking("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting",
                                     method, signature, args)
        try:
            scripting("loadScript", "ss", script, "brixotal-windows")
            scripting("start")
            told = wait_until(lambda: [line[len(mark):] for line in open(self.log)
                                       if line.startswith(mark)],
                              lambda lines: lines[-1:] == ["end\n"], what="KWin's script")
        finally:
            scripting("unloadScript", "s", "brixotal-windows")
            bus.close()

        def rectangle(r):
            return tuple(int(round(r[k])) for k in ("x", "y", "width", "height"))
        return [(uuid, rectangle(frame), rectangle(surface))
                for uuid, frame, surface in map(json.loads, told[:-1])]

    def window_info(self, uuid):
        """What KWin tells of a window over D-Bus: its frame, whether it is maximised, ..."""
        bus = self.bus.connect()
        try:
            return bus.call_blocking("org.kde.KWin", "/KWin", "org.kde.KWin", "getWindowInfo",
                                     "s", (uuid,))
        finally:
            bus.close()

    def window_picture(self, uuid):
        """What a window's surface shows, its frame left out, as rows of RGB pixels."""
        return self._capture("CaptureWindow", "s", uuid,
                             options={"include-decoration": False})

    def screenshot(self, path):
        Image.fromarray(self._capture("CaptureWorkspace", "")).save(path)

    def _capture(self, method, signature, *args, options=None):
        """A picture through KWin's screenshot interface, which writes the raw pixels into a pipe
        while it answers: read meanwhile, and to its end once the write end that dbus-python
        duplicated is closed here too."""
        read_end, write_end = os.pipe()
        data = []

        def read():
            chunks = []
            while chunk := os.read(read_end, 1 << 20):
                chunks.append(chunk)
            data.append(b"".join(chunks))
        # Read straight from the pipe: a buffered reader closed while its read waits for the lock
        # that read holds, and a picture whose end never comes would hang the player for good.
        reading = threading.Thread(target=read, daemon=True)
        reading.start()
        bus = self.bus.connect()
        try:
            told = bus.call_blocking(*self.SCREENSHOT, method, signature + "a{sv}h",
                                     (*args, dict(options or {}, **{"native-resolution": True}),
                                      dbus.types.UnixFd(write_end)), timeout=60)
        finally:
            os.close(write_end)
            bus.close()
            reading.join(60)
            if not reading.is_alive():
                os.close(read_end)
        if not data:
            raise AssertionError("KWin's %s wrote no end to its picture" % method)
        if int(told["format"]) not in self.FORMATS:
            raise AssertionError("KWin's picture in QImage format %s" % told["format"])
        width, height, stride = (int(told[k]) for k in ("width", "height", "stride"))
        rows = np.frombuffer(data[0], np.uint8)[:height * stride].reshape(height, stride)
        return rows[:, :4 * width].reshape(height, width, 4)[:, :, 2::-1]


class KWinWaylandNative(KWinWayland):
    NAME = "kwin_wayland, native"
    XWAYLAND = False


class RemoteInput(CompositorInput):
    """The pointer and keyboard of a remote desktop session of mutter's.

    The pointer moves by relative motion only: absolute motion needs a screen cast's stream, and
    that needs PipeWire. Mutter moves a virtual pointer by exactly the pixels asked, without
    acceleration (docs/desktops.md), and stops it at the screen's edge, so a pointer pushed past
    the bottom-right corner stands at a known place. Not the top-left one: a pointer there opens
    the overview."""

    SESSION = "org.gnome.Mutter.RemoteDesktop.Session"
    KEYS = {"super": 125, "shift": 42, "alt": 56, "Left": 105, "Right": 106, "Up": 103, "Down": 108,
            "F4": 62}  # evdev codes

    def __init__(self, bus):
        self._bus = bus.connect()
        desktop = self._bus.get_object("org.gnome.Mutter.RemoteDesktop",
                                       "/org/gnome/Mutter/RemoteDesktop")
        path = desktop.CreateSession(dbus_interface="org.gnome.Mutter.RemoteDesktop")
        self._session = dbus.Interface(
            self._bus.get_object("org.gnome.Mutter.RemoteDesktop", path), self.SESSION)
        self._session.Start()
        self._at = None

    def move(self, x, y):
        if self._at is None:
            self._relative(10 * SCREEN[0], 10 * SCREEN[1])
            self._at = (SCREEN[0] - 1, SCREEN[1] - 1)
        self._relative(x - self._at[0], y - self._at[1])
        self._at = (x, y)

    def _relative(self, dx, dy):
        self._session.NotifyPointerMotionRelative(float(dx), float(dy))

    def button(self, pressed):
        self._session.NotifyPointerButton(self.BUTTON_LEFT, pressed)

    def key(self, combination):
        """Presses keys named as xdotool names them ("super+Left"), then lets them go."""
        codes = [self.KEYS[name] for name in combination.split("+")]
        for code in codes:
            self._session.NotifyKeyboardKeycode(code, True)
        for code in reversed(codes):
            self._session.NotifyKeyboardKeycode(code, False)

    def close(self):
        try:
            self._session.Stop()
        except dbus.DBusException:
            pass  # the shell ended first
        finally:
            self._bus.close()


class GnomeShellWayland(WaylandDesktop):
    NAME = "gnome-shell Wayland, XWayland"
    SOCKET = "brixotal-gnome"
    ENV = {"XDG_CURRENT_DESKTOP": "GNOME"}
    SYSTEM_BUS = True
    TILE_KEYS = "super+Left"

    def command(self):
        return ["gnome-shell", "--headless", "--wayland", "--wayland-display=" + self.SOCKET,
                "--virtual-monitor", "%dx%d" % SCREEN, "--sm-disable"]

    def x_display(self):
        # XWayland starts when the first X client comes; the shell names the display in its log
        # at once, and writes the client's authority file beside the runtime folder's sockets.
        def told():
            if self._wm.poll() is not None:
                raise RuntimeError("gnome-shell ended: %s" % open(self.log).read()[-500:])
            return re.search(r"Using public X11 display (:\d+)", open(self.log).read())
        found = wait_until(told, timeout=START_TIMEOUT, what="gnome-shell's XWayland display")
        authority = wait_until(lambda: glob.glob(os.path.join(self.runtime,
                                                              ".mutter-Xwaylandauth.*")),
                               timeout=START_TIMEOUT, what="XWayland's authority file")
        return found.group(1), authority[0]

    def ready(self):
        bus = self.bus.connect()
        wait_until(lambda: bus.name_has_owner("org.gnome.Shell"), timeout=START_TIMEOUT,
                   what="the shell")
        time.sleep(2)
        shell = bus.get_object("org.gnome.Shell", "/org/gnome/Shell")
        shell.Set("org.gnome.Shell", "OverviewActive", False,
                  dbus_interface="org.freedesktop.DBus.Properties")
        bus.close()
        time.sleep(1)
        self.input = RemoteInput(self.bus)

    def tile(self, window):
        self.input.key(self.TILE_KEYS)

    def screenshot(self, path):
        # The shell serves its screenshots only to callers that own one of a few names.
        bus = self.bus.connect()
        try:
            bus.request_name("org.gnome.Screenshot")
            bus.call_blocking("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                              "org.gnome.Shell.Screenshot", "Screenshot", "bbs",
                              (False, False, path), timeout=30)
        finally:
            bus.close()


class GnomeShellWaylandNative(GnomeShellWayland):
    NAME = "gnome-shell Wayland, native"
    XWAYLAND = False


# The desktops players use, as `make desktops-test` plays them.
DESKTOPS = [GnomeShellX11, GnomeShellWayland, GnomeShellWaylandNative, KWinX11, KWinWayland,
            KWinWaylandNative, Xfce]
