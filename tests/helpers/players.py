"""The game played through one of the desktops of sessions.py, as a player plays it there.

Player drives the game's X window (on an X11 desktop, or on XWayland) with xdotool and wmctrl, or
with the compositor's own input where it offers one; NativePlayer drives it as a native Wayland
client of gnome-shell, seen in the shell's screenshots; NativeLog follows a native client through
the protocol's own log. A player raises NotDriven where the desktop cannot be made to do what is
asked here.
"""

import os
import re
import subprocess
import threading
import time

import numpy as np
from PIL import Image

from helpers import sessions
from helpers.game_window import DESIGN_POSITION, INNER_BORDER, WINDOW_SIZE
from helpers.waiting import wait_until

ENTRIES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging")
# The title and app id of a native window: the desktop names the window and finds its icon through
# the desktop entry whose file name is the window's app id.
NATIVE_NAMES = ("Brixotal", next(os.path.splitext(f)[0] for f in os.listdir(ENTRIES)
                                 if f.endswith(".desktop")))


class NotDriven(Exception):
    """The desktop could not be made to do what is asked here."""


def work_area(desktop):
    """The screen less the desktop's panels; the whole screen where the desktop names none."""
    return desktop.work_area() or (0, 0) + sessions.SCREEN


def expected_place(desktop):
    """The frame's corner: as designed, or moved only as far as the work area requires."""
    area = work_area(desktop)
    return (max(DESIGN_POSITION[0], area[0]), max(DESIGN_POSITION[1], area[1]))


class Player:
    """Plays the game's X window on an X11 desktop (Xvfb) with xdotool and wmctrl."""

    def __init__(self, desktop, program):
        self.desktop = desktop
        self.x = desktop
        self.game = desktop.start([program], client_offset=INNER_BORDER)
        self.game.wait_window()
        # On a Wayland desktop the compositor draws the frame and reads the real pointer: XTEST
        # input reaches X clients only, never the frame nor the compositor's shortcuts. Where the
        # compositor takes input of its own (gnome-shell's remote desktop), that reaches both.
        self.rootless = isinstance(desktop, sessions.WaylandDesktop)
        self.input = getattr(desktop, "input", None)

    def home(self):
        """Where the frame's corner stands before and after any maximise."""
        return expected_place(self.desktop)

    # --- what is seen -------------------------------------------------------------------------

    def title(self):
        return self.x.title(self.game.window)

    def window(self):
        """The window's (left, top, width, height) on the screen, frame excluded."""
        return self.x.geometry(self.game.window)

    def frame(self):
        return self.x.frame(self.game.window)

    def client_size(self):
        return self.game.client_size()

    def client_image(self):
        return self.window_image()[INNER_BORDER:-INNER_BORDER, INNER_BORDER:-INNER_BORDER]

    def window_image(self):
        """What the game drew, from its own window. Not from the screen: a rootless X server's
        root shows nothing, and gnome-shell on X11, busy, now and then leaves the window's
        picture as it was before a paint until the next one comes (the game's window then holds
        the new picture). The screenshot keeps what the screen showed."""
        return self.desktop.window_image(self.game.window)

    def gravity(self):
        """Where the window asked to stand and how, as its size hints say."""
        return self.x.asked_place(self.game.window)

    def allowed_actions(self):
        return self.x.allowed_actions(self.game.window)

    def screenshot(self, path):
        if self.rootless and not isinstance(self.desktop, sessions.GnomeShellWayland):
            # KWin's own screenshot call hangs here: the game's window alone
            Image.fromarray(self.window_image()).save(path)
        else:
            self.desktop.screenshot(path)

    # --- what is done -------------------------------------------------------------------------

    def move(self, x, y):
        if self.input:
            self.pointer_to(*self.game.to_screen(x, y))
        else:
            self.game.move(x, y)

    def click(self, x, y):
        if self.input:
            self.input.click(*self.game.to_screen(x, y))
        else:
            self.game.click(x, y)

    def pointer_to(self, x, y):
        """The compositor's pointer to a place on the screen. Once it has been over the X window,
        XTEST's pointer no longer moves the paddle there: all pointer input goes this way."""
        # The pointer's first motion over a window enters it; the game sees the next ones.
        for step in (2, 1, 0):
            self.input.move(x - step, y)
            time.sleep(0.05)

    def drag(self, start, by):
        (self.input or self.x).drag(start, by)

    def resize_back(self):
        self.x.xdotool("windowsize", self.game.window, *WINDOW_SIZE)

    def maximise(self, on):
        subprocess.run(["wmctrl", "-i", "-r", hex(self.game.window), "-b",
                        ("add" if on else "remove") + ",maximized_vert,maximized_horz"],
                       env=self.x.env, check=True, timeout=30)

    def tile(self):
        self.x.xdotool("windowactivate", self.game.window)
        time.sleep(0.5)
        self.desktop.tile(self.game.window)

    def close(self):
        subprocess.run(["wmctrl", "-i", "-c", hex(self.game.window)], env=self.x.env, check=True,
                       timeout=30)

    def sizing_corner_inward(self):
        """How far inside the frame's bottom-right corner a drag resizes it. Where the frame draws
        a border of its own the sizing corner is on it; a frame without side borders (mutter's,
        Breeze's) takes the drag just outside."""
        _, right, _, bottom = self.desktop.frame_extents(self.game.window)
        return 2 if min(right, bottom) >= 4 else -2

    def place_refused_drag_moved(self):
        self.x.xdotool("windowmove", self.game.window, *expected_place(self.desktop))


class NativePlayer(Player):
    """Plays the game as a native Wayland client of gnome-shell, through the compositor's remote
    desktop input, reading what is drawn from the shell's screenshots. The window is found there
    by Qt's own frame: a title bar and a border of one light grey."""

    FRAME_GREY = (239, 239, 239)

    def __init__(self, desktop, program):
        self.desktop = desktop
        self.input = desktop.input
        self.rootless = True
        self.game = NativeLog(desktop, program)
        self._home = None
        self._shot = os.path.join(desktop.runtime, "matrix-screen.png")
        wait_until(self.shown, what="the native window on the screen")

    def shown(self):
        try:
            return self.find(self.screen())
        except AssertionError:
            return None

    def home(self):
        if self._home is None:
            self._home = self.frame()[:2]
        return self._home

    def title(self):
        seen = (self.game.title(), self.game.app_id())
        return seen[0] if seen == NATIVE_NAMES else "%s, app id %s" % seen

    def screen(self):
        self.desktop.screenshot(self._shot)
        return np.asarray(Image.open(self._shot).convert("RGB"))

    def find(self, screen):
        """The frame's and the window's (left, top, width, height) on the screen: the frame is
        bounded by the grey rows of the title bar and the bottom border and the grey columns of
        the side borders, which nothing in the game draws so long."""
        grey = np.all(screen == self.FRAME_GREY, axis=-1)
        rows = np.flatnonzero(grey.sum(axis=1) > 600)
        columns = np.flatnonzero(grey.sum(axis=0) > 300)
        column_gaps = np.flatnonzero(np.diff(columns) > 1)
        row_gaps = np.flatnonzero(np.diff(rows) > 1)
        if not len(column_gaps) or not len(row_gaps):
            raise AssertionError("no window with Qt's frame on the screen")
        left, right, top, bottom = columns[0], columns[-1], rows[0], rows[-1]
        border, title_bar = column_gaps[0] + 1, row_gaps[0] + 1
        frame = (left, top, right + 1 - left, bottom + 1 - top)
        window = (left + border, top + title_bar, frame[2] - 2 * border,
                  frame[3] - title_bar - border)
        return tuple(map(int, frame)), tuple(map(int, window))

    def frame(self):
        return self.find(self.screen())[0]

    def window(self):
        return self.find(self.screen())[1]

    def client_size(self):
        _, _, width, height = self.window()
        return (width - 2 * INNER_BORDER, height - 2 * INNER_BORDER)

    def window_image(self):
        screen = self.screen()
        left, top, width, height = self.find(screen)[1]
        return screen[top:top + height, left:left + width]

    def to_screen(self, x, y):
        left, top, _, _ = self.window()
        return (left + INNER_BORDER + x, top + INNER_BORDER + y)

    def move(self, x, y):
        self.pointer_to(*self.to_screen(x, y))

    def click(self, x, y):
        self.input.click(*self.to_screen(x, y))

    def resize_back(self):
        # No client can ask the compositor for a size: the corner is dragged back.
        (left, top, width, height), window = self.find(self.screen())
        self.drag((left + width - 2, top + height - 2),
                  (WINDOW_SIZE[0] - window[2], WINDOW_SIZE[1] - window[3]))

    def maximise(self, on):
        self.input.key("super+Up" if on else "super+Down")

    def tile(self):
        self.desktop.tile(None)

    def close(self):
        self.input.key("alt+F4")

    def gravity(self):
        return "placed by the compositor"

    def allowed_actions(self):
        return None  # a native client's frame is its own: nothing to ask the compositor

    def sizing_corner_inward(self):
        return 2  # on Qt's border

    def place_refused_drag_moved(self):
        raise NotDriven("the drag moved the native window, which cannot be put back")


class NativeLog:
    """The game as a native Wayland client, followed through the protocol's own log
    (WAYLAND_DEBUG) on its standard error."""

    TITLE = re.compile(r'xdg_toplevel@\d+\.set_title\("(.*)"\)')
    APP_ID = re.compile(r'xdg_toplevel@\d+\.set_app_id\("(.*)"\)')
    CONFIGURE = re.compile(r"xdg_toplevel@\d+\.configure\((-?\d+), (-?\d+),")

    def __init__(self, desktop, program):
        env = dict(desktop.env, WAYLAND_DEBUG="client", QT_QPA_PLATFORM="wayland")
        env.pop("DISPLAY", None)
        self.process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True, errors="replace")
        self.lines = []
        self.reader = threading.Thread(target=lambda: self.lines.extend(self.process.stderr),
                                       daemon=True)
        self.reader.start()

    def title(self):
        return self.last(self.TITLE)

    def app_id(self):
        return self.last(self.APP_ID)

    def last(self, request):
        found = [m.group(1) for m in map(request.search, self.lines[:]) if m]
        return found[-1] if found else None

    def sizes(self):
        """Every size the compositor has asked of the window so far."""
        return [(int(m.group(1)), int(m.group(2)))
                for m in map(self.CONFIGURE.search, self.lines[:]) if m]

    def errors(self):
        return "".join(line for line in self.lines[:] if not line.startswith("["))

    def wait_exit(self, timeout):
        try:
            code = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise AssertionError("the program did not end within %d s" % timeout)
        self.reader.join(10)
        return code

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
