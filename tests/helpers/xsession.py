"""A private X display on which the real program is driven as a player drives it.

Xvfb picks a free display number itself (-displayfd), so several runs can share the machine. Input
goes through xdotool, as real pointer and key events; pictures are read back from the server.

Run as a program, it runs a command on such a display and exits with the command's code:
    python3 -m helpers.xsession [--size WxH] [--window-manager] COMMAND [ARG...]
"""

import argparse
import contextlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import numpy as np
from PIL import ImageGrab
from Xlib import X, Xatom, Xutil, display as xdisplay
from Xlib.protocol import event as xevent

from helpers.waiting import START_TIMEOUT, TimedOut, wait_until

FULL_HD = (1920, 1080)  # the commonest desktop screen, and what the desktops start with here


def stop(process):
    """Ends a helper process that we started: politely, then for good if it does not listen."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def end_group(process):
    """Ends a process started in a group of its own, and whatever it started in that group."""
    for sig, wait in ((signal.SIGTERM, 10), (signal.SIGKILL, None)):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            pass
        try:
            process.wait(wait)
        except subprocess.TimeoutExpired:
            pass


GRAVITIES = {getattr(X, name + "Gravity"): name for name in (
    "NorthWest", "North", "NorthEast", "West", "Center", "East", "SouthWest", "South", "SouthEast",
    "Static")}


class Display:
    """Xvfb, optionally with openbox, for as long as the `with` block runs."""

    def __init__(self, width=1600, height=1000, window_manager=False):
        self.size = (width, height)
        self.window_manager = window_manager
        self.env = None
        self._xvfb = None
        self._wm = None
        self._tmp = None
        self._x = None

    def __enter__(self):
        self._tmp = tempfile.mkdtemp(prefix="brixotal-x-")
        read_end, write_end = os.pipe()
        self._xvfb = subprocess.Popen(
            # -noreset: the screen keeps the sizes added to it (set_size) when its last client goes.
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             "%dx%dx24" % self.size, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        os.set_blocking(read_end, False)
        number = bytearray()

        def reported():
            try:
                chunk = os.read(read_end, 16)
            except BlockingIOError:
                return bytes(number)
            if not chunk:
                raise RuntimeError("Xvfb exited before it took a display")
            number.extend(chunk)
            return bytes(number)
        try:
            wait_until(reported, lambda seen: seen.endswith(b"\n"), START_TIMEOUT,
                       what="Xvfb reporting its display")
        finally:
            os.close(read_end)
        self.name = ":" + number.decode().strip()

        runtime = os.path.join(self._tmp, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ, DISPLAY=self.name, QT_QPA_PLATFORM="xcb",
                        XDG_RUNTIME_DIR=runtime, HOME=self._tmp,
                        XDG_CONFIG_HOME=os.path.join(self._tmp, "config"),
                        XDG_CACHE_HOME=os.path.join(self._tmp, "cache"))
        self.env.pop("WAYLAND_DISPLAY", None)
        self._x = xdisplay.Display(self.name)
        # The first key xdotool types makes its keyboard the server's, which tells every client
        # that the keyboard map changed; a window manager then lets go of its shortcuts and takes
        # them again, and a shortcut typed meanwhile (Alt+F4) goes to the focused window instead.
        # Typed here, before any client, that change is over before anyone listens.
        self.xdotool("key", "shift")
        if self.window_manager:
            self.start_window_manager()
        return self

    def __exit__(self, *exc):
        if self._x:
            self._x.close()
        if self._wm and self._wm.poll() is None:
            end_group(self._wm)
        if self._xvfb:
            stop(self._xvfb)
        shutil.rmtree(self._tmp, ignore_errors=True)

    @property
    def server_pid(self):
        return self._xvfb.pid

    def start_window_manager(self, command=("openbox",), env=None, name="openbox"):
        """Starts a window manager (openbox unless told), in a process group of its own so that
        whatever it starts ends with it."""
        self._wm = subprocess.Popen(list(command), env=dict(self.env, **(env or {})),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    start_new_session=True)
        # A window manager names itself on the root window early in its start, and a window
        # mapped soon after may be lost and stay unmapped for good. It is ready once it has taken
        # a window of ours in hand (WM_STATE); the request is repeated until it has.
        screen = self._x.screen()
        probe = screen.root.create_window(0, 0, 8, 8, 0, screen.root_depth)

        def taken_in_hand():
            if self._wm.poll() is not None:
                raise RuntimeError("%s ended as it started" % name)
            if self.window_property(probe.id, "WM_STATE") is not None:
                return True
            probe.map()
            self._x.flush()
            return False
        wait_until(taken_in_hand, timeout=START_TIMEOUT, what="%s taking a window in hand" % name,
                   every=0.2)
        probe.destroy()
        self._x.flush()

    # --- the screen's size, its monitors and its resolution ---------------------------------

    def xrandr(self, *args):
        subprocess.run(["xrandr", *map(str, args)], env=self.env, check=True, timeout=30,
                       stdout=subprocess.DEVNULL)

    def set_size(self, width, height):
        """Gives the screen another size, no larger than it was started with, as a player does who
        picks another resolution; waits until the server has it."""
        if (width, height) == self.size:
            return
        mode = "%dx%d" % (width, height)
        modes = subprocess.run(["xrandr"], env=self.env, capture_output=True, text=True,
                               timeout=30, check=True).stdout.split()
        if mode not in modes:
            # Only the size matters on Xvfb: the timings are any that xrandr takes.
            self.xrandr("--newmode", mode, 60, width, width + 1, width + 2, width + 3,
                        height, height + 1, height + 2, height + 3)
            self.xrandr("--addmode", "screen", mode)
        self.xrandr("-s", mode)
        # Done once the window manager, if one runs, has a work area inside the new screen.
        root = self._x.screen().root

        def taken():
            geometry = root.get_geometry()
            area = self.work_area() if self._wm else None
            return (geometry.width, geometry.height) == (width, height) and (
                area is None or (area[0] + area[2], area[1] + area[3]) <= (width, height)
                and area[2:] != self.size)
        wait_until(taken, timeout=START_TIMEOUT, what="the screen becoming %s" % mode)
        self.size = (width, height)

    def set_monitors(self, monitors):
        """Splits the screen into monitors, each (left, top, width, height), as two displays side
        by side are; the screen's own output is switched off, so that only these are left."""
        for number, (left, top, width, height) in enumerate(monitors):
            # At 96 dots an inch, so that the program's idea of each monitor's density is the same.
            self.xrandr("--setmonitor", "M%d" % number, "%d/%dx%d/%d+%d+%d"
                        % (width, width * 254 // 960, height, height * 254 // 960, left, top),
                        "none")
        # xrandr then fails to give the screen a size of 0 x 0, which it need not.
        subprocess.run(["xrandr", "--output", "screen", "--off"], env=self.env, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        listed = subprocess.run(["xrandr", "--listmonitors"], env=self.env, capture_output=True,
                                text=True, timeout=30, check=True).stdout
        if not listed.startswith("Monitors: %d\n" % len(monitors)):
            raise RuntimeError("the monitors are not those asked for:\n" + listed)

    def set_resources(self, text):
        """Merges X resources (Xft.dpi, ...) into the server's, as a desktop session does."""
        subprocess.run(["xrdb", "-merge"], input=text, env=self.env, check=True, text=True,
                       timeout=30)

    # --- a desktop's panel ---------------------------------------------------------------------

    def add_panel(self, edge, thickness):
        """A task bar along one edge of the screen, as a desktop's panel is: a dock window that
        reserves its strip (_NET_WM_STRUT_PARTIAL). The window manager then leaves the strip out of
        the work area it publishes; returns that work area once it has."""
        screen = self._x.screen()
        width, height = self.size
        place = {"left": (0, 0, thickness, height), "right": (width - thickness, 0, thickness, height),
                 "top": (0, 0, width, thickness), "bottom": (0, height - thickness, width, thickness)}
        x, y, w, h = place[edge]
        strut = [0] * 12
        index = ["left", "right", "top", "bottom"].index(edge)
        strut[index] = thickness
        strut[4 + 2 * index + 1] = (height if index < 2 else width) - 1  # the strip's far end
        panel = screen.root.create_window(x, y, w, h, 0, screen.root_depth,
                                          background_pixel=0x808080)  # grey, seen on a screenshot
        atom = self._x.intern_atom
        panel.change_property(atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32,
                              [atom("_NET_WM_WINDOW_TYPE_DOCK")])
        panel.change_property(atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32, strut)
        # Placed where it asks to be, along its edge: otherwise the window manager places it as
        # it places any window, across the middle of the screen, over what a test looks at.
        panel.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.PPosition, x=x, y=y)
        panel.map()
        self._x.flush()
        return wait_until(self.work_area, lambda area: area not in (None, (0, 0, width, height)),
                          START_TIMEOUT, what="the window manager leaving the panel out of its "
                          "work area")

    # --- what the window manager and the windows say of themselves -----------------------------

    def window_property(self, window, name):
        """The values of a window's property (bytes for text), or None where it has none."""
        w = self._x.create_resource_object("window", window)
        value = w.get_full_property(self._x.intern_atom(name), X.AnyPropertyType)
        return value.value if value else None

    def work_area(self):
        """(left, top, width, height) of the work area the window manager publishes, or None."""
        value = self.window_property(self._x.screen().root.id, "_NET_WORKAREA")
        return tuple(int(v) for v in value[:4]) if value is not None else None

    def frame_extents(self, window):
        """(left, right, top, bottom) of the frame a window manager draws round a window."""
        value = self.window_property(window, "_NET_FRAME_EXTENTS")
        return tuple(int(v) for v in value[:4]) if value is not None else (0, 0, 0, 0)

    def change_frame_extents(self, window, extents):
        """Says of a window what a window manager says as it draws another frame round it:
        (left, right, top, bottom) in _NET_FRAME_EXTENTS."""
        w = self._x.create_resource_object("window", window)
        w.change_property(self._x.intern_atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL, 32,
                          list(extents))
        self._x.flush()

    def frame(self, window, geometry=None):
        """A window with the frame round it: (left, top, width, height) on the screen; round
        `geometry` where the caller has just read it, so that the two tell of the same moment."""
        left, top, width, height = geometry or self.geometry(window)
        e_left, e_right, e_top, e_bottom = self.frame_extents(window)
        return (left - e_left, top - e_top, width + e_left + e_right, height + e_top + e_bottom)

    def title(self, window):
        """The title a window gives itself for the desktop to show (_NET_WM_NAME), or None."""
        value = self.window_property(window, "_NET_WM_NAME")
        return value.decode() if isinstance(value, bytes) else value

    def allowed_actions(self, window):
        """What the window manager lets the player do with a window, in lower case without
        _NET_WM_ACTION_: {"move", "resize", "maximize_horz", ...}."""
        value = self.window_property(window, "_NET_WM_ALLOWED_ACTIONS")
        return {self._x.get_atom_name(atom).replace("_NET_WM_ACTION_", "").lower()
                for atom in value} if value is not None else set()

    def motif_hints(self, window):
        """A window's Motif hints (flags, functions, decorations, ...), or None."""
        value = self.window_property(window, "_MOTIF_WM_HINTS")
        return list(value) if value is not None else None

    def asked_place(self, window):
        """Where a window asked to stand and how, as its size hints (WM_NORMAL_HINTS) say it."""
        hints = self.window_property(window, "WM_NORMAL_HINTS")
        if hints is None:
            return "no size hints"
        # The place is in the fields after the flags that python-xlib's own reading leaves out
        # as obsolete; the gravity is the last field.
        flags, x, y, gravity = hints[0], hints[1], hints[2], hints[17]
        said = ["%s asked %d, %d" % (who, x, y) for flag, who in (
            (Xutil.USPosition, "user"), (Xutil.PPosition, "program")) if flags & flag]
        if flags & Xutil.PWinGravity:
            said.append("gravity %s" % GRAVITIES.get(gravity, gravity))
        return "; ".join(said) or "no place asked"

    # --- input -------------------------------------------------------------------------------

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True,
                                text=True, timeout=30, check=True)
        return result.stdout

    def move(self, x, y):
        """Moves the pointer to a screen point, held within the screen, and waits until the server
        has it there."""
        x = min(max(x, 0), self.size[0] - 1)
        y = min(max(y, 0), self.size[1] - 1)
        here = self._x.screen().root.query_pointer()
        # xdotool's --sync waits for a movement, so it would wait its long timeout for none.
        if (here.root_x, here.root_y) != (x, y):
            self.xdotool("mousemove", "--sync", x, y)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.xdotool("click", button)

    def drag(self, start, by, steps=5, pause=0.1):
        """Presses the left button at a screen point and moves by (dx, dy) in even steps, as a
        hand drags, before letting go; returns once nobody holds the pointer any more. A window
        manager holds it through a drag on its frame and lets go only when it has seen the
        release: until then the pointer's movements go to it, and a window that should follow
        them never sees them."""
        self.move(*start)
        self.xdotool("mousedown", 1)
        for step in range(1, steps + 1):
            self.move(start[0] + by[0] * step // steps, start[1] + by[1] * step // steps)
            time.sleep(pause)
        self.xdotool("mouseup", 1)
        wait_until(self.pointer_free, what="the pointer let go after the drag")

    def pointer_free(self):
        """Whether no client holds the pointer: the pointer can be grabbed (and is let go at
        once)."""
        root = self._x.screen().root
        if root.grab_pointer(False, 0, X.GrabModeAsync, X.GrabModeAsync, X.NONE, X.NONE,
                             X.CurrentTime) != X.GrabSuccess:
            return False
        self._x.ungrab_pointer(X.CurrentTime)
        self._x.flush()
        return True

    # --- output ------------------------------------------------------------------------------

    def grab(self):
        """The whole screen as an array of rows of RGB pixels."""
        return np.asarray(ImageGrab.grab(xdisplay=self.name).convert("RGB"))

    def window_image(self, window):
        """A window's own pixels: the root of a rootless X server shows nothing."""
        w = self._x.create_resource_object("window", window)
        g = w.get_geometry()
        raw = w.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF)
        pixels = np.frombuffer(raw.data, dtype=np.uint8).reshape(g.height, g.width, 4)
        return pixels[:, :, [2, 1, 0]]

    def pixel(self, x, y):
        image = self._x.screen().root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
        b, g, r = image.data[0], image.data[1], image.data[2]
        return (r, g, b)

    def geometry(self, window):
        """A window's (left, top, width, height) on the screen, frame excluded."""
        w = self._x.create_resource_object("window", window)
        g = w.get_geometry()
        origin = w.translate_coords(self._x.screen().root, 0, 0)
        return (-origin.x, -origin.y, g.width, g.height)

    def visible_windows(self, pid):
        """The mapped top-level windows that a process owns. xdotool dies of BadWindow when a
        window it looks at is destroyed meanwhile, as the short-lived ones of a program that is
        starting are: then none are found, and the caller asks again."""
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                                env=self.env, capture_output=True, text=True, timeout=30)
        return [int(w) for w in result.stdout.split()]

    def move_window(self, window, x, y):
        """Moves a window to another place, as a player drags it there, and returns its client
        area's corner once the window manager has moved it. xdotool's own --sync does not wait
        where the new place is near the old one in either direction."""
        before = self.geometry(window)[:2]
        self.xdotool("windowmove", window, x, y)
        return wait_until(lambda: self.geometry(window)[:2], lambda place: place != before,
                          what="the window moved from %s towards %d, %d" % (before, x, y))

    def maximise(self, window, on=True):
        """Maximises a window, or restores it, as the window manager's button does."""
        subprocess.run(["wmctrl", "-i", "-r", str(window), "-b",
                        ("add" if on else "remove") + ",maximized_vert,maximized_horz"],
                       env=self.env, check=True, timeout=30)

    def request_close(self, window):
        """What a window manager's close button does: the polite WM_DELETE_WINDOW request."""
        protocols = self._x.intern_atom("WM_PROTOCOLS")
        delete = self._x.intern_atom("WM_DELETE_WINDOW")
        w = self._x.create_resource_object("window", window)
        w.send_event(xevent.ClientMessage(window=w, client_type=protocols,
                                          data=(32, [delete, X.CurrentTime, 0, 0, 0])))
        self._x.flush()

    # --- programs ----------------------------------------------------------------------------

    def start(self, command, env=None, client_offset=0):
        return Program(self, command, dict(self.env, **(env or {})), client_offset)


class Program:
    """A program on the display, with its one window and where that window's client area is."""

    def __init__(self, display, command, env, client_offset):
        self.display = display
        self.client_offset = client_offset
        self.started = time.monotonic()
        self._stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                        stderr=self._stderr)
        self.window = None

    @property
    def pid(self):
        return self.process.pid

    def wait_window(self, timeout=START_TIMEOUT):
        def windows():
            if self.process.poll() is not None:
                raise AssertionError("no window: the program ended with code %d: %s"
                                     % (self.process.poll(), self.errors()))
            return self.display.visible_windows(self.pid)
        try:
            found = wait_until(windows, timeout=timeout, what="the program's window", every=0.05)
        except TimedOut as timed_out:
            raise TimedOut("the program's window (%s): %s" % (self.where(), self.errors()),
                           timeout, timed_out.last) from None
        self.window = found[0]
        return self.window

    def client_origin(self):
        left, top, _, _ = self.display.geometry(self.window)
        return (left + self.client_offset, top + self.client_offset)

    def client_size(self):
        _, _, width, height = self.display.geometry(self.window)
        return (width - 2 * self.client_offset, height - 2 * self.client_offset)

    def to_screen(self, x, y):
        ox, oy = self.client_origin()
        return (ox + x, oy + y)

    def move(self, x, y):
        """Moves the pointer to a point of the client area."""
        self.display.move(*self.to_screen(x, y))

    def click(self, x, y, button=1):
        self.display.click(*self.to_screen(x, y), button=button)

    def client_image(self, screen=None):
        """The client area cut out of a screenshot."""
        screen = self.display.grab() if screen is None else screen
        ox, oy = self.client_origin()
        width, height = self.client_size()
        return screen[oy:oy + height, ox:ox + width]

    def wait_exit(self, timeout=START_TIMEOUT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise AssertionError("the program did not end within %d s" % timeout)

    @contextlib.contextmanager
    def stopped(self):
        """Holds the program still while the block runs, as a busy machine may: it then takes in
        everything that came meanwhile at once."""
        os.kill(self.pid, signal.SIGSTOP)
        try:
            yield
        finally:
            os.kill(self.pid, signal.SIGCONT)

    def kill(self):
        """Ends the program if it still runs, and lets go of its files."""
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self._stderr.close()

    def where(self):
        """What a program that is still running is waiting for, as the kernel tells it."""
        try:
            with open("/proc/%d/wchan" % self.pid) as wchan, open(
                    "/proc/%d/stat" % self.pid) as stat:
                return "state %s, waiting in %s" % (stat.read().rsplit(")", 1)[1].split()[0],
                                                    wchan.read() or "nothing")
        except OSError:
            return "gone"

    def errors(self):
        if self._stderr.closed:
            return ""
        self._stderr.seek(0)
        return self._stderr.read().decode(errors="replace")


def main():
    parser = argparse.ArgumentParser(description="Runs a command on a private X display.")
    parser.add_argument("--size", default="1600x1000", help="the screen's size, WIDTHxHEIGHT")
    parser.add_argument("--window-manager", action="store_true", help="with openbox running")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    if not args.command:
        parser.error("no command")
    width, height = (int(n) for n in args.size.split("x"))
    with Display(width, height, window_manager=args.window_manager) as display:
        return subprocess.run(args.command, env=display.env).returncode


if __name__ == "__main__":
    sys.exit(main())
