"""Usage: screens.py PROGRAM

The window on screens smaller than it, under a window manager (openbox) with a desktop panel that
takes a strip of the screen out of the work area. Where the window fits at its designed place it
stands there at full size, as on a large screen; where it fits only elsewhere it moves just enough
to lie inside the work area; where it cannot fit at all it is drawn smaller, whole. In every case the
whole frame and every button's centre lie in the work area, the paddle follows the pointer in the
window's own pixels, "Старт" opens the difficulty panel, and maximising fills the work area without
overflowing it.
"""

import sys
import time
import unittest

from helpers import game_window, sight
from helpers.game_window import (BUTTONS, DESIGN_POSITION, INNER_BORDER, GameWindowTest,
                                 drawn_scale, fitted_factor, inside, logical_client, panel_shown)
from helpers.waiting import WAIT, wait_until
from helpers.xsession import Display

# name, screen size, the panel's edge and thickness, the desktop's scale (QT_SCALE_FACTOR), and
# whether the window has to be drawn smaller than the desktop's scale.
CASES = [
    ("fits at its designed place: 1366 x 768, task bar 40", (1366, 768), "bottom", 40, 1, False),
    ("fits lower: panel at the top", (1366, 768), "top", 40, 1, False),
    ("fits higher: task bar 50", (1366, 768), "bottom", 50, 1, False),
    ("cannot fit: 1280 x 720 logical (1920 x 1080 at 150 %), task bar 40", (1920, 1080),
     "bottom", 40, 1.5, True),
    ("cannot fit: 1280 x 720 logical (1600 x 900 at 125 %), task bar 40", (1600, 900), "bottom",
     40, 1.25, True),
    ("cannot fit even at 100 %: 1024 x 768, task bar 40", (1024, 768), "bottom", 40, 1, True),
]


def place_inside(start, length, area_start, area_length):
    """Where an edge goes when a strip is moved no further than needed into another."""
    return max(area_start, min(start, area_start + area_length - length))


class SmallScreens(GameWindowTest):
    SHARED_DISPLAY = False

    def test_the_whole_window_is_in_reach(self):
        for name, size, edge, thickness, scale, smaller in CASES:
            with self.subTest(name), Display(*size, window_manager=True) as display:
                self.display = display
                self.ratio = scale
                area = display.add_panel(edge, thickness)
                game = self.start_game(env={"QT_SCALE_FACTOR": str(scale)})
                shown = self.wait_drawn(game, area)
                self.check_place(game, area, shown, scale, smaller)
                self.check_pointer()
                self.check_start(game, area)
                self.check_placed_by_player(game, size, area)
                self.check_maximised(game, area)
                game.kill()
                self.check_keys(area, env={"QT_SCALE_FACTOR": str(scale)})

    def measure(self, geometry):
        """The scale the window is drawn at, and its client area's origin in the window's own
        pixels, from where it stands (its geometry, as just read)."""
        left, top, width, height = geometry
        self.scale = drawn_scale((width, height), self.ratio)
        self.origin = (left / self.scale + INNER_BORDER, top / self.scale + INNER_BORDER)

    def client(self):
        """The client area as drawn, in the window's own pixels."""
        return logical_client(self.display.grab(), self.origin, self.scale)

    def wait_drawn(self, game, area, scale=None):
        """Waits until the window stands whole in the work area at the size that fits there beside
        its frame (and at the given scale, if one is given) and is drawn there: the ball waits at
        its start point where the window's place and size put it. Returns the frame."""
        def seen():
            geometry = self.display.geometry(game.window)
            frame = self.display.frame(game.window, geometry)
            self.measure(geometry)
            fitted = fitted_factor(area, self.display.frame_extents(game.window), self.ratio)
            return frame, (abs(self.scale - fitted * self.ratio) < 0.002 and inside(frame, area)
                           and scale in (None, self.scale)
                           and sight.ball_place(self.client()) == self.BALL_START)
        return wait_until(seen, lambda frame_drawn: frame_drawn[1],
                          what="the window drawn whole in the work area %s%s"
                          % (area, "" if scale is None else " at %g" % scale))[0]

    def check_place(self, game, area, frame, scale, smaller):
        for button in BUTTONS:
            x, y = self.on_screen(getattr(game_window, button))
            self.assertTrue(inside((x, y, 1, 1), area), "%s's centre %s in the work area %s"
                            % (button, (x, y), area))
        self.assertTrue(inside(frame, area), "frame %s in the work area %s" % (frame, area))
        if smaller:
            self.assertLess(self.scale, scale - 0.01, "drawn smaller than the desktop's scale")
        else:
            self.assertAlmostEqual(self.scale, scale, delta=0.002,
                                   msg="drawn at the desktop's scale")
            # Moved no further than needed from the designed place, or not at all.
            expected = tuple(place_inside(DESIGN_POSITION[i], frame[2 + i], area[i], area[2 + i])
                             for i in (0, 1))
            self.assertEqual(frame[:2], expected)

    def on_screen(self, point):
        return tuple(round((self.origin[i] + point[i] + 0.5) * self.scale) for i in (0, 1))

    def paddle_left(self):
        return sight.drawn_paddle_left(self.client())

    def check_pointer(self):
        # The paddle's left edge goes to the pointer's column in the window's own pixels, at
        # whatever scale the window is drawn.
        for x in (200, 900):
            self.display.move(*self.on_screen((x, game_window.PADDLE_ROW)))
            wait_until(self.paddle_left, lambda left, x=x: left is not None and abs(left - x) <= 2,
                       what="the paddle in sight under the pointer at %d" % x)

    def check_start(self, game, area):
        self.display.click(*self.on_screen(game_window.START))
        wait_until(self.client, panel_shown, what="the difficulty panel appearing after Start")

    def check_keys(self, area, env):
        # Keys reach the window as the player sees it: Space on "Старт", the first control to
        # hold the focus, opens the difficulty panel. Pressed once the window is drawn whole at the
        # first one's scale, wherever it stands this time.
        game = self.start_game(env=env)
        self.wait_drawn(game, area, self.scale)
        self.display.xdotool("windowactivate", "--sync", game.window)
        self.display.xdotool("key", "space")
        wait_until(self.client, panel_shown, what="the panel opened by Space on the focused Start")
        # And "Вихід" ends the program as it does at any size.
        self.display.click(*self.on_screen(game_window.EXIT))
        self.assertEqual(game.wait_exit(WAIT), 0, game.errors())

    def check_placed_by_player(self, game, screen, area):
        # The player moves the window partly off the screen, then maximises and restores it: it
        # comes back where the player put it, as any window does.
        _, _, width, height = self.display.geometry(game.window)
        self.display.move_window(game.window, screen[0] - width // 2, screen[1] - height // 2)
        placed = self.display.geometry(game.window)
        self.assertGreater(placed[0] + width, screen[0], "partly off the screen")
        self.display.maximise(game.window)
        wait_until(lambda: self.display.frame(game.window), lambda frame: frame == area,
                   what="the maximised frame filling the work area %s" % (area,))
        self.display.maximise(game.window, False)
        restored = wait_until(lambda: self.display.geometry(game.window),
                              lambda g: g[2:] == (width, height),
                              what="the window restored to %d x %d" % (width, height))
        # A window moved back into the work area would be moved once the frame's change is seen.
        time.sleep(1)
        self.assertEqual(self.display.geometry(game.window), placed, "restored where placed")
        self.assertEqual(restored, placed)

    def check_maximised(self, game, area):
        self.display.maximise(game.window)
        wait_until(lambda: self.display.frame(game.window), lambda frame: frame == area,
                   what="the maximised frame filling the work area %s" % (area,))


if __name__ == "__main__":
    GameWindowTest.PROGRAM = sys.argv.pop(1)
    unittest.main()
