"""Usage: wine.py PROGRAM.exe

The Windows build under Wine on Xvfb, driven with real X pointer events as on Linux. By default
Wine leaves a window's frame to an X window manager, and the X window is the client area alone.
With its "Managed" and "Decorated" settings off, Wine paints the frame itself and answers clicks
and drags on it through the window's own style, as Windows does: the frame tests run so, with no
window manager. WINEPREFIX names a prefix made ready beforehand (wineboot). Wine's timer runs a
10 ms timer about 85 times a second, so no test here judges the tick rate. BRIXOTAL_STATE names a
file holding the state line that the runner of the same build prints for "state": where the rules
put every shape (start_state).
"""

import math
import os
import subprocess
import sys
import unittest

import numpy as np
from PIL import Image
from Xlib import X
from Xlib.error import XError

import play
from helpers import game_window, sight, start_state
from helpers.game_window import (CLIENT_SIZE as CLIENT, DESIGN_POSITION, INNER_BORDER,
                                 SCORE_CAPTION, WINDOW_SIZE, GameWindowTest)
from helpers.waiting import TimedOut, wait_until
from helpers.xsession import Program

DESIGN_LEFT, DESIGN_TOP = DESIGN_POSITION
PADDLE_WIDTH = sight.PADDLE_WIDTH
ICON_32 = os.path.join(os.path.dirname(__file__), "..", "..", "packaging", "icons",
                       "brixotal-32.png")


# Where the pointer first goes over the playfield, and how long each try there waits (seconds):
# long enough for a busy machine to paint, as only the number of movements may be limited.
ENTRY, ENTRY_WAIT = (400, 450), 5
# Movements the paddle may need before it follows the pointer: Qt on Windows drops one (see
# UnderWine.enter), and one drop is all that is known.
ENTRY_TRIES = 2

# Wine's frame: where the maximise box stands, from the frame's top right corner.
MAXIMISE_BOX = (-32, 12)


def wine_paints_frames(env, yes):
    # Once the last program of a Wine session ends, its own services take a few seconds to end
    # too; a program started meanwhile, on another display, now and then fails. Wait for them.
    subprocess.run(["wineserver", "-w"], env=env, check=True, timeout=120)
    for setting in ("Managed", "Decorated"):
        done = subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v",
                               setting, "/t", "REG_SZ", "/d", "N" if yes else "Y", "/f"],
                              env=env, capture_output=True, text=True, timeout=120)
        if done.returncode != 0:
            raise RuntimeError("wine reg add %s: exit code %d: %s%s" % (
                setting, done.returncode, done.stdout, done.stderr))


# Windows' own colour scheme for the three colours the game takes from the desktop, by their
# names under HKCU\Control Panel\Colors: the window's background (the pale end of an inactive title
# bar), an inactive title bar and the desktop. Wine's defaults for them are greys, which would
# hide one brick on the background.
WINDOWS_SCHEME = {"GradientInactiveTitle": (215, 228, 242), "InactiveTitle": (191, 205, 219),
                  "Background": (58, 110, 165)}


def use_desktop_colours(env, colours):
    """Sets the desktop's colour scheme as the Control Panel stores it ("R G B"); Wine reads it
    when a program starts."""
    for name, rgb in colours.items():
        done = subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Colors", "/v", name,
                               "/t", "REG_SZ", "/d", "%d %d %d" % rgb, "/f"],
                              env=env, capture_output=True, text=True, timeout=120)
        if done.returncode != 0:
            raise RuntimeError("wine reg add %s: exit code %d: %s%s" % (
                name, done.returncode, done.stdout, done.stderr))


class UnderWine(GameWindowTest):
    LAUNCHER = ["wine"]
    WINE_PAINTS_FRAME = False
    COLOURS = WINDOWS_SCHEME

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            wine_paints_frames(cls.display.env, cls.WINE_PAINTS_FRAME)
            use_desktop_colours(cls.display.env, cls.COLOURS)
        except BaseException:
            cls.tearDownClass()  # unittest ends the display only after a setUpClass that passed
            raise

    def start_game(self, env=None):
        game = super().start_game(env)
        self.enter(game)
        return game

    def enter(self, game):
        """Moves the pointer over the playfield, a column further each time, until the paddle
        follows it. Qt on Windows takes the first movement a window gets after the pointer was
        elsewhere for the pointer entering it, and drops it; xdotool jumps in one movement, and
        Wine may fold the window's appearing under the pointer and the next movement into one.
        More tries than that would hide a game that ignores movements: a third one fails."""
        for tries in range(1, ENTRY_TRIES + 2):
            column = ENTRY[0] + tries - 1
            game.move(column, ENTRY[1])
            try:
                wait_until(lambda: sight.paddle_lefts(game.client_image()),
                           lambda found: found == [column], timeout=ENTRY_WAIT,
                           what="the paddle at %d" % column)
                break
            except TimedOut:
                pass  # that movement was dropped: try the next
        else:
            self.fail("the paddle does not follow %d movements of the pointer" % tries)
        print("the paddle followed movement %d of the pointer" % tries, file=sys.stderr)
        self.assertLessEqual(tries, ENTRY_TRIES, "the paddle follows only movement %d" % tries)


class Play(UnderWine, play.Play):
    """The Linux player's first minute, as it is: the paddle follows the pointer, Start, Easy and
    Confirm put the ball in play, Exit ends the program with 0."""


class Window(UnderWine):

    def test_title_client_area_and_playfield(self):
        # The window is titled "Brixotal", its client area is the designed 1233 x 679 inside the
        # 3-pixel inner border, and the paddle, the ball and all eighteen bricks stand at their
        # places.
        game = self.start_game()
        name = self.display.xdotool("getwindowname", game.window).strip()
        self.assertEqual(name, "Brixotal")
        self.assertEqual(game.client_size(), CLIENT)
        client = wait_until(game.client_image, lambda c: sight.ball_place(c) == self.BALL_START,
                            what="the ball drawn at its start point")
        self.assertEqual(len(sight.paddle_lefts(client)), 1)
        places = [(left, top) for left, top, _, _ in start_state.BRICKS]
        self.assertEqual(sight.bricks_standing(client, places), places)
        self.assertExitsWithZero(game, self.EXIT)

    def test_icon_for_title_bar_and_taskbar(self):
        # The game's own icon reaches the desktop, not Wine's stand-in: Wine hands the window's
        # icons (WM_SETICON) on as _NET_WM_ICON, which title bars and task bars draw. Its 32-pixel
        # picture is the game's drawing, as packaging/icons has it.
        game = self.start_game()
        x = self.display._x
        icon = x.create_resource_object("window", game.window).get_full_property(
            x.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
        self.assertIsNotNone(icon, "no _NET_WM_ICON")
        pictures = icon_pictures(icon.value)
        self.assertIn(32, pictures)
        expected = np.asarray(Image.open(ICON_32).convert("RGBA"), dtype=int)
        difference = np.abs(pictures[32] - expected).mean()
        self.assertLess(difference, 8, "the 32-pixel icon is not the game's")
        self.assertExitsWithZero(game, self.EXIT)


class DesktopColours(UnderWine):
    """The colours the game takes from the Windows desktop's scheme, each set to one no scheme
    ships with; the background dark and the text light, as in a high-contrast scheme."""
    COLOURS = {"GradientInactiveTitle": (40, 24, 64), "InactiveTitle": (200, 120, 40),
               "Background": (30, 140, 90), "WindowText": (250, 250, 160)}
    # The bricks in the inactive title's and the desktop's colour.
    SHAPE17, SHAPE18 = start_state.SHAPES["Shape17"], start_state.SHAPES["Shape18"]

    def test_window_bricks_and_text_follow_the_scheme(self):
        # The client area and the inner border around it have the inactive title's gradient end,
        # the two bricks the inactive title's and the desktop's colour, and a label's text drawn
        # straight onto that background takes the scheme's text colour, which stands out from it.
        game = self.start_game()
        screen = self.display.grab()
        client = game.client_image(screen)
        background = self.COLOURS["GradientInactiveTitle"]
        left, top = game.client_origin()
        for name, (x, y), colour in [
                ("background", (300, 300), background),
                ("inner border", (-2, 300), background),
                ("Shape17", (self.SHAPE17[0] + 32, self.SHAPE17[1] + 8),
                 self.COLOURS["InactiveTitle"]),
                ("Shape18", (self.SHAPE18[0] + 32, self.SHAPE18[1] + 8),
                 self.COLOURS["Background"])]:
            with self.subTest(name):
                self.assertEqual(tuple(int(c) for c in screen[top + y, left + x]), colour)
        # The strokes' insides, whatever the smoothing does to their edges.
        left, top, width, height = SCORE_CAPTION
        label = client[top:top + height, left:left + width].astype(int)
        near = np.abs(label - self.COLOURS["WindowText"]).max(axis=-1) <= 8
        self.assertGreater(near.sum(), 100, "the label's text is not in the scheme's text colour")
        self.assertExitsWithZero(game, self.EXIT)


def icon_pictures(values):
    """The square pictures in a _NET_WM_ICON value (width, height, then ARGB rows, again and
    again), by size, as RGBA arrays."""
    pictures = {}
    values = np.asarray(values, dtype=np.uint32)
    while len(values) >= 2:
        width, height = int(values[0]), int(values[1])
        argb = values[2:2 + width * height].reshape(height, width)
        channels = [(argb >> shift) & 0xFF for shift in (16, 8, 0, 24)]
        pictures[width] = np.stack(channels, axis=-1).astype(int)
        values = values[2 + width * height:]
    return pictures


class FramedProgram(Program):
    """A program whose X window is its whole frame, painted by Wine: the client area lies inside by
    the frame's sides and its title bar, measured once from the unmaximised window."""

    def measure_frame(self, client):
        _, _, width, height = self.display.geometry(self.window)
        self.side = (width - client[0]) // 2
        self.title = height - client[1] - self.side

    def client_origin(self):
        left, top, _, _ = self.display.geometry(self.window)
        return (left + self.side + INNER_BORDER, top + self.title + INNER_BORDER)

    def client_size(self):
        _, _, width, height = self.display.geometry(self.window)
        return (width - 2 * self.side - 2 * INNER_BORDER,
                height - self.title - self.side - 2 * INNER_BORDER)


class SmallDesktop(UnderWine):
    """A Windows desktop smaller than the window: Wine's virtual desktop of 1024 x 700, a screen
    of its own inside the X screen, at its top-left corner. The window is drawn smaller, whole, and
    plays there: every button's centre on the desktop, "Старт" opening the difficulty panel,
    "Вихід" ending the program."""

    DESKTOP = (1024, 700)
    CYAN = (0, 255, 255)  # the first brick's colour
    FIRST_BRICK = start_state.SHAPES["Shape13"]  # its left, top, width and height

    def start_on_desktop(self):
        game = subprocess.Popen(
            [*self.LAUNCHER, "explorer", "/desktop=Small,%dx%d" % self.DESKTOP, self.PROGRAM],
            env=self.display.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: game.poll() is None and game.kill())
        return game

    def first_brick(self):
        """The first brick's inside as drawn: left, top, width, height in screen pixels, or None
        while it is not in sight."""
        screen = self.display.grab()[:self.DESKTOP[1], :self.DESKTOP[0]]
        rows, columns = np.nonzero(np.all(screen == self.CYAN, axis=-1))
        if len(rows) == 0:
            return None
        return (int(columns.min()), int(rows.min()), int(columns.max() - columns.min() + 1),
                int(rows.max() - rows.min() + 1))

    def test_drawn_smaller_and_playable(self):
        game = self.start_on_desktop()
        brick = wait_until(self.first_brick, lambda seen: seen is not None,
                           what="the playfield in sight")
        # Its outline is drawn smoothed: the pure colour is the inside, a pixel or so narrower.
        # The scale is the one that fits the window and a frame's allowance (8 x 30) into the
        # desktop, to hundredths; the brick's size, measured to a pixel, only confirms it.
        scale = math.floor(100 * min(self.DESKTOP[0] / (WINDOW_SIZE[0] + 8),
                                     self.DESKTOP[1] / (WINDOW_SIZE[1] + 30))) / 100
        left, top, width, height = brick
        _, _, design_width, design_height = self.FIRST_BRICK
        self.assertAlmostEqual(width / (design_width - 2), scale, delta=0.03)
        self.assertAlmostEqual(height / (design_height - 2), scale, delta=0.1)
        origin = (left / scale - self.FIRST_BRICK[0] - 1, top / scale - self.FIRST_BRICK[1] - 1)

        def on_desktop(point):
            return tuple(round((origin[i] + point[i] + 0.5) * scale) for i in (0, 1))

        for name in ("START", "PAUSE", "CONTINUE", "RELAUNCH", "AUTHOR", "RULES", "EXIT"):
            x, y = on_desktop(getattr(game_window, name))
            self.assertTrue(0 <= x < self.DESKTOP[0] and 0 <= y < self.DESKTOP[1],
                            "%s's centre %s on the desktop" % (name, (x, y)))
        # The frame's right and bottom edges are on the desktop: beyond the client area, in the
        # middle of each, the window's colour gives way before the desktop's end.
        right, bottom = on_desktop(CLIENT)
        middle_x, middle_y = on_desktop((CLIENT[0] // 2, CLIENT[1] // 2))
        screen = self.display.grab()
        window_colour = tuple(screen[middle_y, right - 3])
        self.assertLess(right, self.DESKTOP[0] - 1, "the client area's right edge on the desktop")
        self.assertLess(bottom, self.DESKTOP[1] - 1, "its bottom edge on the desktop")
        self.assertNotEqual(tuple(screen[middle_y, self.DESKTOP[0] - 1]), window_colour,
                            "the frame's right edge on the desktop")
        self.assertNotEqual(tuple(screen[self.DESKTOP[1] - 1, middle_x]), window_colour,
                            "the frame's bottom edge on the desktop")

        def client():
            return game_window.logical_client(self.display.grab(), origin, scale)

        self.display.click(*on_desktop(game_window.START))
        wait_until(client, game_window.panel_shown,
                   what="the difficulty panel appearing after Start")
        self.display.click(*on_desktop(game_window.EXIT))
        wait_until(self.first_brick, lambda seen: seen is None,
                   what="the window gone after Exit")


class Frame(UnderWine):
    WINE_PAINTS_FRAME = True

    def start_framed(self):
        game = FramedProgram(self.display, [*self.LAUNCHER, self.PROGRAM], self.display.env,
                             INNER_BORDER)
        self.addCleanup(game.kill)
        game.wait_window()
        game.measure_frame(WINDOW_SIZE)
        return game

    def paddle_limit(self, game):
        """Where the paddle stops with the pointer at the client area's right edge: the client
        width the rules know, less the paddle. The pointer comes back from the frame first."""
        self.enter(game)
        width, _ = game.client_size()
        game.move(width - 1, 300)
        seen = wait_until(lambda: sight.paddle_lefts(game.client_image()),
                          lambda found: found == [width - PADDLE_WIDTH],
                          what="the paddle at the limit %d" % (width - PADDLE_WIDTH))
        return seen[0] + PADDLE_WIDTH

    def test_placed_at_the_design_point(self):
        # The frame's top-left corner is where the form was designed, 112, 14.
        game = self.start_framed()
        left, top, _, _ = self.display.geometry(game.window)
        self.assertEqual((left, top), (DESIGN_LEFT, DESIGN_TOP))
        self.assertExitsWithZero(game, self.EXIT)

    def test_edge_drag_does_not_resize(self):
        # Without the sizing border, a drag on the frame's right or bottom edge moves nothing.
        game = self.start_framed()
        before = self.display.geometry(game.window)
        left, top, width, height = before
        for name, (x, y), (dx, dy) in [
                ("right edge", (left + width - 1, top + height // 2), (120, 0)),
                ("bottom edge", (left + width // 2, top + height - 1), (0, 120))]:
            with self.subTest(name):
                self.display.move(x, y)
                self.display.xdotool("mousedown", 1)
                self.display.move(x + dx // 2, y + dy // 2)
                self.display.move(x + dx, y + dy)
                self.display.xdotool("mouseup", 1)
                self.assertEqual(self.display.geometry(game.window), before)
        self.assertEqual(self.paddle_limit(game), CLIENT[0])
        self.assertExitsWithZero(game, self.EXIT)

    def test_maximise_grows_the_client_area_for_the_rules(self):
        # The maximise box grows the client area to the screen, and the paddle's right limit
        # follows the new width.
        game = self.start_framed()
        left, top, width, _ = self.display.geometry(game.window)
        self.display.click(left + width + MAXIMISE_BOX[0], top + MAXIMISE_BOX[1])

        def client_size():
            # Wine may make the window anew at its new size, or keep it: the program's window is
            # looked for again at each look.
            game.window = (self.display.visible_windows(game.pid) or [game.window])[0]
            try:
                return game.client_size()
            except XError:  # the window looked at was destroyed meanwhile
                return None
        grown = wait_until(client_size, lambda size: size is not None and size[0] > CLIENT[0],
                           what="the client area grown wider")
        self.assertGreater(grown[1], CLIENT[1])
        self.assertEqual(self.paddle_limit(game), grown[0])
        self.assertExitsWithZero(game, self.EXIT)


if __name__ == "__main__":
    GameWindowTest.PROGRAM = sys.argv.pop(1)
    unittest.main()
