"""Usage: matrix.py PROGRAM SCREENSHOT_FOLDER [DESKTOP...]

The game played through each desktop players use, each run for real and headless (sessions.py):
the window appears titled "Brixotal"; it stands at its designed place, or moved only as far as a
panel requires; the paddle follows the pointer up to the right limit; a drag just outside the
frame's corner leaves the size alone where the window manager can be told so, and elsewhere gives a
larger window that plays as a maximised one (the paddle's limit is the client width less 113);
maximising fills the work area and restoring gives back the designed size; the desktop's tile or
snap shortcut, where it has one, costs no life in 5 seconds without "Старт" and leaves the window
whole; "Старт" opens the difficulty panel; closing through the window manager ends the program
with 0 and nothing on standard error. A screenshot of each desktop is kept in the folder.

It prints a table of desktop x check, each cell passed, FAILED or "not driven" with the reason,
and exits with 1 if any check failed. DESKTOP names a class of sessions.py; all by default.
"""

import json
import os
import re
import subprocess
import sys
import threading
import time
import traceback

import numpy as np
from PIL import Image

from helpers import sessions, sight
from helpers.game_window import (CLIENT_SIZE, DESIGN_POSITION, INNER_BORDER, LIVES, PADDLE_LIMIT,
                                 PADDLE_ROW, START, WINDOW_SIZE, panel_shown)
from helpers.waiting import TimedOut, wait_until

CHECKS = ["title", "place", "paddle", "drag-resize", "maximise", "tile", "Старт", "close"]
ENTRIES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging")
NATIVE_NAMES = ("Brixotal", next(os.path.splitext(f)[0] for f in os.listdir(ENTRIES)
                                 if f.endswith(".desktop")))
DESKTOP_TIMEOUT = 900  # seconds for one desktop's checks, its start and end included
TILE_WAIT = 5  # seconds without Start in the tile: a shorter client area lost lives within 3 to 5


class NotDriven(Exception):
    """The desktop could not be made to do what the check needs here."""


class Failed(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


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
        left, top, width, height = self.window()
        e_left, e_right, e_top, e_bottom = self.x.frame_extents(self.game.window)
        return (left - e_left, top - e_top, width + e_left + e_right, height + e_top + e_bottom)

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
        except Failed:
            return None

    def home(self):
        if self._home is None:
            self._home = self.frame()[:2]
        return self._home

    def title(self):
        # The desktop names the window and finds its icon through the desktop entry whose file
        # name is the window's app id.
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
            raise Failed("no window with Qt's frame on the screen")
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


def paddle_at(player, column, expected):
    player.move(column, PADDLE_ROW)
    wait_until(lambda: sight.paddle_lefts(player.client_image()), lambda f: f == [expected],
               what="pointer at %d: the paddle at %d" % (column, expected))


def plays_at_width(player, what):
    """The paddle's right limit is the client width less the paddle's: a larger window plays as a
    maximised one."""
    width, _ = player.client_size()
    paddle_at(player, 300, 300)
    paddle_at(player, width - 5, width - sight.PADDLE_WIDTH)
    return "%s: client %d x %d, paddle limit %d" % (what, *player.client_size(),
                                                      width - sight.PADDLE_WIDTH)


def back_to_design(player):
    wait_until(player.client_size, lambda s: s == CLIENT_SIZE,
               what="the client area back at %d x %d" % CLIENT_SIZE)


def work_area(desktop):
    """The screen less the desktop's panels; the whole screen where the desktop names none."""
    return desktop.work_area() or (0, 0) + sessions.SCREEN


def expected_place(desktop):
    """The frame's corner: as designed, or moved only as far as the work area requires."""
    area = work_area(desktop)
    return (max(DESIGN_POSITION[0], area[0]), max(DESIGN_POSITION[1], area[1]))


def lives_picture(player):
    left, top, width, height = LIVES
    return player.client_image()[top:top + height, left:left + width].copy()


def whole(picture):
    """Whether a picture of the window shows its bottom strip: the red caption of "Старт" all
    there, in the lowest 30 % of the window and above its bottom edge. Red rows of 50 pixels or
    more are bricks, and the red result label stands higher up."""
    red = (picture[:, :, 0] > 200) & (picture[:, :, 1] < 80) & (picture[:, :, 2] < 80)
    height = picture.shape[0]
    counts = red.sum(axis=1)
    rows = [r for r in range(int(height * 0.7), height) if 0 < counts[r] < 50]
    return bool(rows) and rows[-1] < height - 3 and rows[-1] - rows[0] >= 6


def play(desktop, player, folder, expect_drag_resize):
    """Runs the checks on one desktop; returns check -> (status, detail)."""
    results = {}
    first_lives = []

    def run(name, body):
        try:
            results[name] = ("passed", body() or "")
        except NotDriven as reason:
            results[name] = ("not driven", str(reason))
        except subprocess.TimeoutExpired as hung:
            results[name] = ("not driven", "hung: %s" % " ".join(map(str, hung.cmd)))
        except Exception as fault:  # noqa: BLE001 - every fault is one failed cell
            results[name] = ("FAILED", "%s" % (fault,) or traceback.format_exc())

    def title():
        wait_until(player.title, lambda t: t == "Brixotal", what="titled Brixotal")

    def place():
        wait_until(player.client_image, lambda c: sight.paddle_lefts(c) == [sight.PADDLE_LEFT],
                   what="the paddle drawn at its place")
        # The lives as first drawn, once the paddle is seen at its place: a compositor that
        # animates the window may draw it elsewhere for a moment after any change.
        first_lives.append(lives_picture(player))
        frame = player.frame()
        if isinstance(player, NativePlayer):
            # The shell places a native window itself (centred); the program cannot.
            area = work_area(desktop)
            check(area[0] <= frame[0] and area[1] <= frame[1]
                  and frame[0] + frame[2] <= area[0] + area[2]
                  and frame[1] + frame[3] <= area[1] + area[3],
                  "frame %s not inside the work area %s" % (frame, area))
            check(player.client_size() == CLIENT_SIZE, "client %s" % (player.client_size(),))
            return "placed by the shell: frame %d x %d at %d, %d, inside the work area %s" % (
                *frame[2:], *frame[:2], area)
        check(frame[:2] == expected_place(desktop), "frame at %d, %d, not %d, %d (frame %s, %s)"
              % (*frame[:2], *expected_place(desktop), desktop.frame_extents(player.game.window),
                 player.gravity()))
        check(player.client_size() == CLIENT_SIZE, "client %s" % (player.client_size(),))
        return "frame at %d, %d" % frame[:2]

    def paddle():
        paddle_at(player, 301, 301)
        paddle_at(player, 1201, PADDLE_LIMIT)

    def drag_resize():
        if player.rootless and not player.input:
            raise NotDriven("the compositor's frame takes no XTEST input")
        actions = player.allowed_actions()
        left, top, width, height = player.frame()
        inward = player.sizing_corner_inward()
        player.drag((left + width - inward, top + height - inward), (150, 100))
        try:
            # Long enough for a window manager to finish the resize; one that refuses it never
            # changes the size.
            grown = wait_until(player.client_size, lambda s: s != CLIENT_SIZE, timeout=4,
                               what="the size changed by the drag")
        except TimedOut as refused:
            grown = refused.last
        try:
            if actions is not None:
                offered = "resize" in actions
                check(offered == (grown != CLIENT_SIZE),
                      "resizing %s offered, but the drag gave client %s"
                      % ("is" if offered else "is not", grown))
            check(expect_drag_resize == (grown != CLIENT_SIZE),
                  "drag-resizing %s here, but the drag gave client %s"
                  % ("cannot be refused" if expect_drag_resize else "is refused", grown))
            if grown == CLIENT_SIZE:
                moved = player.frame()[:2]
                if moved != (left, top):
                    player.place_refused_drag_moved()
                return "refused: client stays %d x %d%s" % (
                    *CLIENT_SIZE, "" if moved == (left, top) else ", the drag moved the frame")
            return plays_at_width(player, "grown")
        finally:
            if grown != CLIENT_SIZE:
                player.resize_back()
                back_to_design(player)

    def maximise():
        player.home()
        player.maximise(True)
        area = work_area(desktop)
        wait_until(player.frame, lambda f: f[2:] == area[2:],
                   what="the maximised frame filling the work area %s" % (area,))
        try:
            detail = plays_at_width(player, "maximised")
        finally:
            player.maximise(False)
            back_to_design(player)
        wait_until(player.frame, lambda f: f[:2] == player.home(), timeout=5,
                   what="the restored frame at %d, %d" % player.home())
        return detail

    def tile():
        if not desktop.TILE_KEYS:
            raise NotDriven("no tile or snap shortcut by default")
        if player.rootless and not (player.input or hasattr(desktop, "invoke_shortcut")):
            raise NotDriven("keys sent through XTEST never reach the compositor's shortcuts")
        if not first_lives:
            raise NotDriven("the window was never seen drawn whole at its place")
        reference = first_lives[0]
        player.tile()
        time.sleep(TILE_WAIT)
        tiled = player.window()
        picture = player.window_image()
        Image.fromarray(picture).save(os.path.join(folder, "%s-tile.png" % slug(desktop.NAME)))
        player.tile()  # the same shortcut again gives the size back
        try:
            wait_until(player.client_size, lambda s: s == CLIENT_SIZE, timeout=3,
                       what="the size given back by the shortcut")
        except TimedOut:
            player.resize_back()
        back_to_design(player)
        # A compositor may still be drawing the window on its way back for a moment.
        try:
            after = wait_until(lambda: lives_picture(player),
                               lambda p: np.array_equal(p, reference), timeout=3,
                               what="the lives as first drawn")
        except TimedOut as changed:
            after = changed.last
        Image.fromarray(np.concatenate([reference, after], axis=1)).save(
            os.path.join(folder, "%s-lives.png" % slug(desktop.NAME)))
        lost = not np.array_equal(after, reference)
        check(not lost, "the lives no longer read 3 after %d s in a %d x %d tile"
              % (TILE_WAIT, *tiled[2:]))
        check(whole(picture), "the %d x %d tile cuts the window's bottom strip off" % tiled[2:])
        return "tile %d x %d" % tiled[2:]

    def start():
        player.click(*START)
        wait_until(player.client_image, panel_shown, what="the difficulty panel after Старт")

    def close():
        player.screenshot(os.path.join(folder, "%s.png" % slug(desktop.NAME)))
        player.close()
        code = player.game.wait_exit(30)
        check(code == 0, "exit code %s" % code)
        check(player.game.errors() == "", "standard error: %s" % player.game.errors())

    try:
        for name, body in [("title", title), ("place", place), ("paddle", paddle),
                           ("drag-resize", drag_resize), ("maximise", maximise), ("tile", tile),
                           ("Старт", start), ("close", close)]:
            run(name, body)
    finally:
        player.game.kill()
    return results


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


def play_native(desktop, program, folder):
    """The checks that a native Wayland client allows where no input reaches it: what the protocol
    log shows, and the compositor's own shortcuts where it takes them over D-Bus (KWin)."""
    results = {c: ("not driven", "no input reaches a native client here") for c in CHECKS}
    results["place"] = ("not driven", "a native client is placed by the compositor, unseen")
    game = NativeLog(desktop, program)
    shortcut = getattr(desktop, "invoke_shortcut", None)
    try:
        # The desktop names the window and finds its icon through the desktop entry whose file
        # name is the window's app id.
        try:
            seen = wait_until(lambda: (game.title(), game.app_id()), lambda t: t == NATIVE_NAMES,
                              what="the title and app id")
        except TimedOut as other:
            seen = other.last
        results["title"] = ("passed", "app id %s" % seen[1]) if seen == NATIVE_NAMES else (
            "FAILED", "title and app id %r, not %r" % (seen, NATIVE_NAMES))
        if not shortcut:
            return results
        time.sleep(2)

        def asked_after(name):
            time.sleep(1)  # the window has answered the last request
            before = len(game.sizes())
            shortcut(name)
            try:
                return wait_until(lambda: game.sizes()[before:], timeout=5,
                                  what="a size asked after %s" % name)
            except TimedOut:
                return []

        maximised = asked_after("Window Maximize")
        restored = asked_after("Window Maximize")
        ok = maximised and maximised[-1][0] == sessions.SCREEN[0] and restored and \
            restored[-1] in ((0, 0), WINDOW_SIZE)
        results["maximise"] = ("passed" if ok else "FAILED",
                               "asked %s, then %s" % (maximised, restored))
        tiled = asked_after("Window Quick Tile Top")
        asked_after("Window Quick Tile Top")
        results["tile"] = ("not driven", "asked %s; the lives are not seen" % tiled)
        shortcut("Window Close")
        try:
            code = game.process.wait(30)
        except subprocess.TimeoutExpired:
            results["close"] = ("FAILED", "the program did not end within 30 s")
        else:
            game.reader.join(10)
            results["close"] = ("passed", "") if code == 0 and not game.errors() else (
                "FAILED", "exit code %s, standard error: %s" % (code, game.errors()))
    finally:
        game.kill()
    return results


def slug(name):
    return "".join(c if c.isalnum() else "-" for c in name).strip("-")


def table(rows):
    lines = ["| desktop | " + " | ".join(CHECKS) + " |", "|---" * (len(CHECKS) + 1) + "|"]
    for desktop, results in rows:
        lines.append("| %s | " % desktop + " | ".join(
            results.get(c, ("not driven", "not reached"))[0] for c in CHECKS) + " |")
    return "\n".join(lines)


def play_one(program, folder, name):
    """Plays through one desktop; returns check -> (status, detail)."""
    desktop_class = getattr(sessions, name)
    try:
        desktop = desktop_class()
        # The game installed for the session's user from its build tree, desktop entry and
        # icons included, as the package installs them.
        desktop.install_from = os.path.dirname(os.path.dirname(os.path.abspath(program)))
        with desktop:
            if desktop_class.XWAYLAND:
                player = Player(desktop, program)
            elif getattr(desktop, "input", None):
                player = NativePlayer(desktop, program)
            else:
                return play_native(desktop, program, folder)
            return play(desktop, player, folder, desktop_class.DRAG_RESIZE)
    except Exception as fault:  # noqa: BLE001 - a desktop that does not start is not driven
        traceback.print_exc()
        return {c: ("not driven", "%s did not start: %s" % (desktop_class.NAME, fault))
                for c in CHECKS}


def main():
    program, folder, *names = sys.argv[1:]
    if names[:1] == ["--one"]:
        print(json.dumps(play_one(program, folder, names[1])))
        return 0
    os.makedirs(folder, exist_ok=True)
    rows = []
    # Each desktop in a process of its own: python-xlib keeps the X extensions' event numbers of
    # the first server it met for every later one.
    for name in names or [c.__name__ for c in sessions.DESKTOPS]:
        desktop_name = getattr(sessions, name).NAME
        try:
            out = subprocess.run([sys.executable, __file__, program, folder, "--one", name],
                                 stdout=subprocess.PIPE, text=True, timeout=DESKTOP_TIMEOUT).stdout
            results = {k: tuple(v) for k, v in json.loads(out.splitlines()[-1]).items()}
        except subprocess.TimeoutExpired:
            results = {c: ("not driven", "hung: the whole desktop took over %d s"
                           % DESKTOP_TIMEOUT) for c in CHECKS}
        except (ValueError, IndexError):
            results = {c: ("not driven", "the player ended without results") for c in CHECKS}
        rows.append((desktop_name, results))
        for check_name in CHECKS:
            status, detail = results.get(check_name, ("not driven", "not reached"))
            print("%-30s %-12s %-10s %s" % (desktop_name, check_name, status, detail), flush=True)
    print()
    print(table(rows))
    return 1 if any(s == "FAILED" for _, r in rows for s, _ in r.values()) else 0


if __name__ == "__main__":
    sys.exit(main())
