"""Desktops with two outputs of different size or scale, started headless: gnome-shell with two
virtual monitors and kwin_wayland with two outputs. Their outputs are arranged while the game runs
(another scale, another layout, one removed), and what each output shows is read at its own
resolution.

Places are given in the compositor's coordinates: logical pixels, except in mutter's "physical"
layout, where they are the monitors' own pixels. X clients of mutter's XWayland share them; KWin's
XWayland has them times the largest scale (outputs_of_x). An Output turns them into the pixels of
its own pictures.
"""

import json
import os
import subprocess
from typing import NamedTuple

import dbus
import numpy as np
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib
from PIL import Image

from helpers import sessions
from helpers.waiting import START_TIMEOUT, wait_until
from helpers.xsession import end_group


class Output(NamedTuple):
    name: str
    area: tuple  # (left, top, width, height) in the compositor's coordinates
    scale: float  # the output's scale: its pixels to one logical pixel
    pixels: float  # its pixels to one of the compositor's coordinates

    def size(self):
        """The output's own pixels, as its pictures have them."""
        return tuple(round(self.area[2 + i] * self.pixels) for i in (0, 1))

    def to_pixels(self, point):
        """A point in the compositor's coordinates as a pixel of this output's pictures."""
        return tuple((point[i] - self.area[i]) * self.pixels for i in (0, 1))

    def from_pixels(self, point):
        return tuple(self.area[i] + point[i] / self.pixels for i in (0, 1))

    def holds(self, point):
        left, top, width, height = self.area
        return left <= point[0] < left + width and top <= point[1] < top + height

    def describe(self):
        return "%s (%d x %d at %d %%)" % (self.name, *self.size(), round(self.scale * 100))


class MonitorInput(sessions.RemoteInput):
    """A remote desktop session of mutter's with a screen cast of each monitor, so that the pointer
    goes to absolute places on a monitor (NotifyPointerMotionAbsolute needs a stream of the monitor
    it points into, and the streams need PipeWire). Keys and the button as sessions.RemoteInput."""

    RD = "org.gnome.Mutter.RemoteDesktop"
    CAST = "org.gnome.Mutter.ScreenCast"

    def __init__(self, bus, outputs):
        self._outputs = outputs
        self._bus = dbus.bus.BusConnection(bus.address, mainloop=DBusGMainLoop())
        path = self._bus.get_object(self.RD, "/org/gnome/Mutter/RemoteDesktop").CreateSession(
            dbus_interface=self.RD)
        remote = self._bus.get_object(self.RD, path)
        self._session = dbus.Interface(remote, self.RD + ".Session")
        cast = self._bus.get_object(self.CAST, "/org/gnome/Mutter/ScreenCast").CreateSession(
            {"remote-desktop-session-id": remote.Get(self.RD + ".Session", "SessionId",
                                                     dbus_interface=dbus.PROPERTIES_IFACE)},
            dbus_interface=self.CAST)
        casting = dbus.Interface(self._bus.get_object(self.CAST, cast), self.CAST + ".Session")
        self._streams = {o.name: casting.RecordMonitor(o.name, {"cursor-mode": dbus.UInt32(0)})
                         for o in outputs}
        added = []
        for stream in self._streams.values():
            self._bus.add_signal_receiver(lambda node: added.append(node), "PipeWireStreamAdded",
                                          self.CAST + ".Stream", path=stream)
        self._session.Start()
        context = GLib.MainContext.default()

        def streams_added():
            while context.iteration(False):
                pass
            return len(added)
        wait_until(streams_added, lambda n: n == len(self._streams), timeout=START_TIMEOUT,
                   what="a screen cast of each monitor")

    def move(self, x, y):
        """Puts the pointer on a place in the compositor's coordinates."""
        output = next(o for o in self._outputs if o.holds((x, y)))
        self._session.NotifyPointerMotionAbsolute(self._streams[output.name],
                                                  *map(float, output.to_pixels((x, y))))


class GnomeShellMonitors(sessions.GnomeShellWayland):
    """gnome-shell with two virtual monitors of one mode each, 1920 x 1080 (which can take 200 %)
    and 1366 x 768, with mutter's fractional scaling switched on, so that the layout can be either
    "physical" or "logical". Monitors are arranged left to right, tops aligned."""

    NAME = "gnome-shell Wayland, two monitors"
    SOCKET = "brixotal-gnome-two"
    MONITORS = {"Meta-0": (1920, 1080), "Meta-1": (1366, 768)}
    LAYOUTS = {"logical": 1, "physical": 2}
    CONFIG = ("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
              "org.gnome.Mutter.DisplayConfig")
    OUTPUT_NAMES = ("Meta-0", "Meta-1")  # the one that can take 200 %, and the other

    def command(self):
        # Before the shell starts, in the session's own settings: the layout that can change, and
        # no banners, which would stand over the window (the shell tells a session run as root
        # that it should not be).
        for schema, key, value in (
                ("org.gnome.mutter", "experimental-features", "['scale-monitor-framebuffer']"),
                ("org.gnome.desktop.notifications", "show-banners", "false")):
            subprocess.run(["gsettings", "set", schema, key, value], env=self.env, check=True,
                           timeout=60)
        command = super().command()
        at = command.index("--virtual-monitor")
        command[at:at + 2] = [a for size in self.MONITORS.values()
                              for a in ("--virtual-monitor", "%dx%d" % size)]
        return command

    def ready(self):
        super().ready()
        self.input.close()  # the relative one: a pointer put on absolute places comes instead
        self.input = None
        # The screen casts that absolute pointer places need go through PipeWire.
        self._pipewire = subprocess.Popen(["pipewire"], env=self.env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL, start_new_session=True)
        wait_until(lambda: os.path.exists(os.path.join(self.runtime, "pipewire-0")),
                   timeout=START_TIMEOUT, what="PipeWire's socket")

    def __exit__(self, *exc):
        if getattr(self, "_pipewire", None):
            end_group(self._pipewire)
        super().__exit__(*exc)

    def _state(self):
        bus = self.bus.connect()
        try:
            return bus.call_blocking(*self.CONFIG, "GetCurrentState", "", ())
        finally:
            bus.close()

    def outputs(self):
        """The monitors as the shell has them now, left to right."""
        _, monitors, logical, properties = self._state()
        physical = int(properties.get("layout-mode", 1)) == self.LAYOUTS["physical"]
        found = []
        for x, y, scale, _, _, connectors, _ in logical:
            name = str(connectors[0][0])
            width, height = self.MONITORS[name]
            if not physical:
                width, height = round(width / scale), round(height / scale)
            found.append(Output(name, (int(x), int(y), width, height), float(scale),
                                1.0 if physical else float(scale)))
        return sorted(found, key=lambda o: o.area[0])

    def legacy_scale(self):
        """The scale the shell asks X clients to draw at (its settings daemon sets Xft.dpi from
        it)."""
        return int(self._state()[3].get("legacy-ui-scaling-factor", 1))

    def arrange(self, layout, monitors):
        """Gives the shell these monitors, each (name, scale), left to right, the first the primary
        one; a monitor left out is switched off. Waits until the shell has them."""
        serial, known, _, _ = self._state()
        modes = {str(m[0][0]): str(m[1][0][0]) for m in known}
        physical = layout == "physical"
        config, x = [], 0
        for number, (name, scale) in enumerate(monitors):
            width = self.MONITORS[name][0]
            config.append(dbus.Struct((dbus.Int32(x), dbus.Int32(0), dbus.Double(scale),
                                       dbus.UInt32(0), dbus.Boolean(number == 0),
                                       [dbus.Struct((name, modes[name], dbus.Dictionary(
                                           {}, signature="sv")))])))
            x += width if physical else round(width / scale)
        if self.input:
            self.input.close()
            self.input = None
        bus = self.bus.connect()
        try:
            bus.call_blocking(*self.CONFIG, "ApplyMonitorsConfig", "uua(iiduba(ssa{sv}))a{sv}",
                              (serial, 1, config, {"layout-mode": dbus.UInt32(
                                  self.LAYOUTS[layout])}))
        finally:
            bus.close()
        wanted = [(name, float(scale)) for name, scale in monitors]
        outputs = wait_until(self.outputs, lambda seen: [(o.name, o.scale) for o in seen] == wanted,
                             timeout=START_TIMEOUT, what="the monitors %s" % (wanted,))
        # The shell's work area of each monitor, for X clients, follows.
        wait_until(lambda: len(self.work_areas()), lambda n: n == len(outputs),
                   timeout=START_TIMEOUT, what="a work area for each monitor")
        self.input = MonitorInput(self.bus, outputs)
        return outputs

    @staticmethod
    def row_name(layout):
        return "gnome-shell, %s layout" % layout

    def to_other_output(self, direction):
        """The shell's shortcut that moves the active window to the monitor on that side."""
        self.input.key("super+shift+" + direction.capitalize())

    def outputs_of_x(self):
        """The monitors in the coordinates of the shell's XWayland, which are the shell's own."""
        return self.outputs()

    def close_window(self):
        self.input.key("alt+F4")

    def work_areas(self):
        """The shell's work area of each monitor (_GTK_WORKAREAS_D0), in its coordinates."""
        value = self.window_property(self._x.screen().root.id, "_GTK_WORKAREAS_D0") or []
        return [tuple(int(v) for v in value[i:i + 4]) for i in range(0, len(value) - 3, 4)]

    def work_area(self, output=None):
        if output is None:
            return super().work_area()
        return next((a for a in self.work_areas() if output.holds(a[:2])), output.area)

    def capture(self, output):
        """What one output shows, at its own resolution, as rows of RGB pixels."""
        path = os.path.join(self.runtime, "output.png")
        # The shell takes the area in its own interface's pixels, which it draws at this scale.
        scale = self.legacy_scale()
        bus = self.bus.connect()
        try:
            bus.request_name("org.gnome.Screenshot")
            bus.call_blocking("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                              "org.gnome.Shell.Screenshot", "ScreenshotArea", "iiiibs",
                              (*(v // scale for v in output.area), False, path), timeout=30)
        finally:
            bus.close()
        return np.asarray(Image.open(path).convert("RGB"))


class KWinOutputs(sessions.KWinWayland):
    """kwin_wayland with two virtual outputs of 1920 x 1080, side by side, whose scales change and
    which are switched off and on through KScreen (kscreen-doctor, over its Qt 5 Wayland plugin).
    KWin's coordinates are logical pixels; its XWayland's are those times the largest scale."""

    NAME = "kwin_wayland, two outputs"
    SOCKET = "brixotal-kwin-two"
    OUTPUT_NAMES = ("Virtual-0", "Virtual-1")

    def command(self):
        command = super().command()
        at = command.index("--xwayland")
        command[at:at] = ["--output-count", str(len(self.OUTPUT_NAMES))]
        return command

    def _doctor(self, *arguments):
        return subprocess.run(["kscreen-doctor", *arguments], env=dict(
            self.env, QT_QPA_PLATFORM="wayland"), stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True, check=True, timeout=60).stdout

    def outputs(self):
        """The outputs switched on, as KWin has them now, left to right. KScreen now and then
        answers before it has read them: asked again then."""
        def told():
            return json.loads(self._doctor("--json")).get("outputs", [])
        found = []
        for output in wait_until(told, lambda told: any(o["enabled"] for o in told),
                                 what="KScreen's outputs"):
            if not output["enabled"]:
                continue
            scale = float(output["scale"])
            mode = next(m for m in output["modes"] if m["id"] == output["currentModeId"])["size"]
            found.append(Output(output["name"], (
                output["pos"]["x"], output["pos"]["y"], round(mode["width"] / scale),
                round(mode["height"] / scale)), scale, scale))
        return sorted(found, key=lambda o: o.area[0])

    def arrange(self, layout, monitors):
        """Gives KWin these outputs, each (name, scale), left to right; an output left out is
        switched off. Waits until KWin has them."""
        arguments, x = [], 0
        for name, scale in monitors:
            arguments += ["output.%s.enable" % name, "output.%s.scale.%g" % (name, scale),
                          "output.%s.position.%d,0" % (name, x)]
            x += round(sessions.SCREEN[0] / scale)
        arguments += ["output.%s.disable" % name for name in self.OUTPUT_NAMES
                      if name not in dict(monitors)]
        self._doctor(*arguments)
        wanted = [(name, float(scale)) for name, scale in monitors]
        return wait_until(self.outputs, lambda seen: [(o.name, o.scale) for o in seen] == wanted,
                          timeout=START_TIMEOUT, what="the outputs %s" % (wanted,))

    def outputs_of_x(self):
        """The outputs in the coordinates of KWin's XWayland: logical ones times the largest
        scale, so that X clients draw at that scale and KWin makes them smaller elsewhere."""
        outputs = self.outputs()
        times = max(o.scale for o in outputs)
        return [o._replace(area=tuple(v * times for v in o.area), pixels=o.scale / times)
                for o in outputs]

    def legacy_scale(self):
        """The scale Plasma gives X clients (Xft.dpi): the largest of the outputs'."""
        return round(max(o.scale for o in self.outputs()))

    @staticmethod
    def row_name(layout):
        return "kwin_wayland"

    def to_other_output(self, direction):
        """KWin's shortcut that moves the active window to the next output, the other of two."""
        self.invoke_shortcut("Window to Next Screen")

    def close_window(self):
        self.invoke_shortcut("Window Close")

    def work_area(self, output=None):
        return super().work_area() if output is None else output.area

    def capture(self, output):
        """What one output shows, at its own resolution, as rows of RGB pixels. KWin cancels a
        picture of an output that changes meanwhile: taken again then."""
        def shot():
            try:
                return self._capture("CaptureScreen", "s", output.name)
            except dbus.DBusException as refused:
                if refused.get_dbus_name() != "org.kde.KWin.ScreenShot2.Error.Cancelled":
                    raise
                return None
        return wait_until(shot, lambda picture: picture is not None,
                          what="KWin's picture of %s" % output.name)
