"""The game played through one of the desktops of sessions.py, as a player plays it there.

Player drives the game's X window (on an X11 desktop, or on XWayland) with xdotool and wmctrl, or
with the compositor's own input where it offers one; a NativePlayer drives it as a native Wayland
client through the compositor's input: ShellNativePlayer under gnome-shell, seen in the shell's
screenshots, KWinNativePlayer under KWin, seen as KWin tells. NativeLog follows a native client
through the protocol's own log. player_for picks the player for a desktop. A player raises
NotDriven where the desktop cannot be made to do what is asked here.
"""

import os
import re
import subprocess
import threading
import time

import numpy as np
from PIL import Image
from Xlib import error as xerror

from helpers import sessions
from helpers.game_window import DESIGN_POSITION, INNER_BORDER, WINDOW_SIZE
from helpers.waiting import wait_until

ENTRIES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging")
# The title and app id of a native window: the desktop names the window and finds its icon through
# the desktop entry whose file name is the window's app id.
NATIVE_NAMES = ("Brixotal", next(os.path.splitext(f)[0] for f in os.listdir(ENTRIES)
                                 if f.endswith(".desktop")))


QT_FRAME_GREY = (239, 239, 239)  # Qt's own title bar and border of a native window


class NotDriven(Exception):
    """The desktop could not be made to do what is asked here."""


def work_area(desktop):
    """The screen less the desktop's panels; the whole screen where the desktop names none."""
    return desktop.work_area() or (0, 0) + sessions.SCREEN


def corner_inward(right, bottom):
    """How far inside the frame's bottom-right corner a drag resizes it, given the frame's right
    and bottom borders. Where the frame draws a border of its own the sizing corner is on it; a
    frame without side borders (mutter's, Breeze's) takes the drag just outside."""
    return 2 if min(right, bottom) >= 4 else -2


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
        # A window is listed as shown a moment before the window manager has put it in its frame,
        # and its pixels cannot be read until then (BadMatch): under kwin_wayland's XWayland it
        # stood at 0, 0 meanwhile, so a pointer sent there missed it once it was in its place.
        wait_until(self.readable, what="the window's pixels readable")
        # On a Wayland desktop the compositor draws the frame and reads the real pointer: XTEST
        # input reaches X clients only, never the frame nor the compositor's shortcuts. Where the
        # compositor takes input of its own (gnome-shell's remote desktop, KWin's fake input),
        # that reaches both.
        self.rootless = isinstance(desktop, sessions.WaylandDesktop)
        self.input = desktop.input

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

    def readable(self):
        try:
            self.window_image()
            return True
        except xerror.BadMatch:
            return False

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
        _, right, _, bottom = self.desktop.frame_extents(self.game.window)
        return corner_inward(right, bottom)

    def place_refused_drag_moved(self):
        self.x.xdotool("windowmove", self.game.window, *expected_place(self.desktop))


class NativePlayer(Player):
    """Plays the game as a native Wayland client through the compositor's own input. Where the
    window stands and what it shows are the compositor's to tell: a subclass reads them (places,
    window_image) and gives the compositor's own maximise, tile and close."""

    def __init__(self, desktop, program):
        self.desktop = desktop
        self.input = desktop.input
        self.rootless = True
        self.game = NativeLog(desktop, program)
        self._home = None
        wait_until(self.shown, what="the native window on the screen")

    def places(self):
        """The frame's and the window's (left, top, width, height) on the screen, seen at once."""
        raise NotImplementedError

    def shown(self):
        try:
            return self.places()
        except AssertionError:
            return None

    def home(self):
        if self._home is None:
            self._home = self.frame()[:2]
        return self._home

    def title(self):
        seen = (self.game.title(), self.game.app_id())
        return seen[0] if seen == NATIVE_NAMES else "%s, app id %s" % seen

    def frame(self):
        return self.places()[0]

    def window(self):
        return self.places()[1]

    def client_size(self):
        _, _, width, height = self.window()
        return (width - 2 * INNER_BORDER, height - 2 * INNER_BORDER)

    def to_screen(self, x, y):
        left, top, _, _ = self.window()
        return (left + INNER_BORDER + x, top + INNER_BORDER + y)

    def move(self, x, y):
        self.pointer_to(*self.to_screen(x, y))

    def click(self, x, y):
        self.input.click(*self.to_screen(x, y))

    def resize_back(self):
        # No client can ask the compositor for a size: the corner is dragged back.
        (left, top, width, height), window = self.places()
        inward = self.sizing_corner_inward()
        self.drag((left + width - inward, top + height - inward),
                  (WINDOW_SIZE[0] - window[2], WINDOW_SIZE[1] - window[3]))

    def gravity(self):
        return "placed by the compositor"

    def allowed_actions(self):
        return None  # the frame's actions are the compositor's own: nothing to ask

    def place_refused_drag_moved(self):
        raise NotDriven("the drag moved the native window, which cannot be put back")


class ShellNativePlayer(NativePlayer):
    """A native client of gnome-shell, read from the shell's screenshots, where the window is
    found by Qt's own frame: a title bar and a border of one light grey."""

    def __init__(self, desktop, program):
        self._shot = os.path.join(desktop.runtime, "matrix-screen.png")
        super().__init__(desktop, program)

    def screen(self):
        self.desktop.screenshot(self._shot)
        return np.asarray(Image.open(self._shot).convert("RGB"))

    def places(self):
        return self.find(self.screen())

    def find(self, screen):
        found = find_qt_frame(screen)
        if not found:
            raise AssertionError("no window with Qt's frame on the screen")
        return found

    def window_image(self):
        screen = self.screen()
        left, top, width, height = self.find(screen)[1]
        return screen[top:top + height, left:left + width]

    def maximise(self, on):
        self.input.key("super+Up" if on else "super+Down")

    def tile(self):
        self.desktop.tile(None)

    def close(self):
        self.input.key("alt+F4")

    def sizing_corner_inward(self):
        return 2  # on Qt's border


class KWinNativePlayer(NativePlayer):
    """A native client of KWin on Wayland, which draws the frame itself (Breeze): where the frame
    and the window stand as KWin tells through a script, what the window shows from KWin's
    screenshot of it, and maximise, tile and close through KWin's own shortcuts."""

    def places(self):
        windows = self.desktop.windows_of(self.game.process.pid)
        if not windows:
            raise AssertionError("KWin knows no window of the game")
        # The largest: the only one, but for a menu or a tooltip of Qt's. Its id names it to
        # KWin's screenshots and window information.
        self._id, frame, window = max(windows, key=lambda w: w[2][2] * w[2][3])
        return frame, window

    def window_image(self):
        return self.desktop.window_picture(self._id)

    def maximise(self, on):
        # The shortcut turns maximising on and off, as the title bar's button does.
        info = self.desktop.window_info(self._id)
        if on != bool(info["maximizeHorizontal"] and info["maximizeVertical"]):
            self.desktop.invoke_shortcut("Window Maximize")

    def tile(self):
        self.desktop.tile(None)

    def close(self):
        self.desktop.invoke_shortcut("Window Close")

    def sizing_corner_inward(self):
        (left, top, width, height), window = self.places()
        return corner_inward(left + width - window[0] - window[2],
                             top + height - window[1] - window[3])


def find_qt_frame(picture):
    """The frame and the window inside it, (left, top, width, height) each, where Qt's frame of a
    native window stands whole on a picture: grey rows for its title bar and bottom border, grey
    columns for its side borders, which nothing in the game draws so long, also drawn smaller.
    None where there is none."""
    grey = np.all(picture == QT_FRAME_GREY, axis=-1)
    rows = np.flatnonzero(grey.sum(axis=1) > 300)
    columns = np.flatnonzero(grey.sum(axis=0) > 200)
    row_gaps = np.flatnonzero(np.diff(rows) > 1)
    column_gaps = np.flatnonzero(np.diff(columns) > 1)
    if not len(row_gaps) or not len(column_gaps):
        return None
    left, right, top, bottom = columns[0], columns[-1], rows[0], rows[-1]
    border, title_bar = column_gaps[0] + 1, row_gaps[0] + 1
    frame = (left, top, right + 1 - left, bottom + 1 - top)
    window = (left + border, top + title_bar, frame[2] - 2 * border, frame[3] - title_bar - border)
    return tuple(map(int, frame)), tuple(map(int, window))


def player_for(desktop, program):
    """The player of the game on a desktop: on X11 and XWayland a Player, natively the player
    of the desktop's compositor."""
    if desktop.XWAYLAND:
        return Player(desktop, program)
    for compositor, player in ((sessions.GnomeShellWayland, ShellNativePlayer),
                               (sessions.KWinWayland, KWinNativePlayer)):
        if isinstance(desktop, compositor):
            return player(desktop, program)
    raise NotDriven("no player for a native client of %s" % desktop.NAME)


class NativeLog:
    """The game as a native Wayland client, followed through the protocol's own log
    (WAYLAND_DEBUG) on its standard error."""

    TITLE = re.compile(r'xdg_toplevel@\d+\.set_title\("(.*)"\)')
    APP_ID = re.compile(r'xdg_toplevel@\d+\.set_app_id\("(.*)"\)')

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
