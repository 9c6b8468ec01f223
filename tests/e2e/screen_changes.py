"""Usage: screen_changes.py PROGRAM

The screen changes under the running game, on an X server under openbox: the screen becomes smaller
and larger again, the window goes to a second monitor of another size and back, and a desktop at
200 % (Xft.dpi 192) gains room. After each change the whole frame and every button's centre lie in
the work area of the window's monitor, the window is drawn at the largest hundredth at which it
fits there beside its frame (at full size wherever it fits), and the paddle stops at the designed
limit, so the rules still see the designed client area. A window that fits where the player put it
stays there, and once the room returns it is back at its designed size where it stood before.
"""

import sys
import unittest

from helpers import game_window, sight
from helpers.game_window import (BUTTONS, DESIGN_POSITION, INNER_BORDER, PADDLE_ROW, WINDOW_SIZE,
                                 GameWindowTest, drawn_scale, fitted_size, inside, logical_client)
from helpers.waiting import wait_until
from helpers.xsession import Display

# name, the screen's largest size, its size at the start, Xft.dpi, its monitors (left, top, width,
# height; None: the screen is one), and the changes, each ("screen", width, height), ("move", x, y)
# for the window dragged there by the player, ("maximise",) or ("restore",).
CASES = [
    ("the screen shrinks to 1024 x 600 and grows back", (1920, 1080), (1920, 1080), 96, None,
     [("screen", 1024, 600), ("screen", 1920, 1080)]),
    ("maximised on the small screen, restored on the large one", (1920, 1080), (1920, 1080), 96,
     None, [("screen", 1024, 600), ("maximise",), ("screen", 1920, 1080), ("restore",)]),
    ("placed by the player: kept while it fits, moved in when not, back when it fits again",
     (1920, 1080), (1920, 1080), 96, None,
     [("move", 500, 300), ("screen", 1800, 1040), ("screen", 1366, 768), ("screen", 1024, 600),
      ("screen", 1920, 1080)]),
    ("started on a small screen: full size once it grows", (1920, 1080), (1024, 600), 96, None,
     [("screen", 1920, 1080)]),
    ("a second monitor of 1024 x 600: there and back", (2944, 1080), (2944, 1080), 96,
     [(0, 0, 1920, 1080), (1920, 0, 1024, 600)], [("move", 2000, 20), ("move", 112, 40)]),
    ("200 %, a second monitor of 1366 x 768: there and back", (3286, 1080), (3286, 1080), 192,
     [(0, 0, 1920, 1080), (1920, 0, 1366, 768)], [("move", 2000, 40), ("move", 224, 60)]),
    ("200 %: 1920 x 1080 grows to 2560 x 1440", (2560, 1440), (1920, 1080), 192, None,
     [("screen", 2560, 1440), ("screen", 1920, 1080)]),
]


class ScreenChanges(GameWindowTest):
    SHARED_DISPLAY = False

    def test_the_window_follows_its_screen(self):
        for name, largest, start, dpi, monitors, changes in CASES:
            with self.subTest(name), Display(*largest, window_manager=True) as display:
                self.display = display
                self.ratio = dpi / 96
                self.monitors = monitors
                display.set_resources("Xft.dpi: %d\n" % dpi)
                if monitors:
                    display.set_monitors(monitors)
                else:
                    display.set_size(*start)
                game = self.start_game()
                placed = None  # at the designed place
                self.check_fitted(game, "at the start", placed)
                maximised = False
                for change in changes:
                    if change[0] == "screen":
                        display.set_size(*change[1:])
                    elif change[0] == "move":
                        # Where the player put it, whether it fits there or not.
                        placed = display.move_window(game.window, *change[1:])
                    else:
                        maximised = change[0] == "maximise"
                        display.maximise(game.window, maximised)
                    if maximised:
                        # The window manager fills the work area, which the window's minimum size
                        # must allow.
                        wait_until(lambda: self.frame(game), lambda f: f == self.monitor(f),
                                   what="the maximised frame filling the work area")
                    else:
                        self.check_fitted(game, "after %s" % (change,), placed)
                game.kill()

    def monitor(self, rect):
        """The work area of the monitor that holds most of a rectangle, in the server's pixels."""
        area = self.display.work_area()
        if not self.monitors:
            return area

        def overlap(a, b):
            return tuple(max(a[i], b[i]) for i in (0, 1)) + tuple(
                min(a[i] + a[2 + i], b[i] + b[2 + i]) - max(a[i], b[i]) for i in (0, 1))

        monitor = max(self.monitors, key=lambda m: max(0, overlap(m, rect)[2])
                      * max(0, overlap(m, rect)[3]))
        return overlap(monitor, area)

    def frame(self, game):
        return self.display.frame(game.window)

    def check_fitted(self, game, when, placed):
        """Waits until the window is whole in the work area of its monitor and drawn at the
        factor that fits there, then checks its buttons and its paddle. A window that fits at its
        full size where it was `placed` (its client area's corner; None: the designed place)
        stands there."""
        def look():
            geometry = self.display.geometry(game.window)
            return geometry, self.display.frame(game.window, geometry)

        def settled(seen):
            geometry, frame = seen
            area = self.monitor(frame)
            fitted = fitted_size(area, self.display.frame_extents(game.window), self.ratio)
            return (geometry[2:] == fitted and inside(frame, area)
                    and (not self.fits_at(placed, game) or geometry[:2] == self.place(placed, game)))

        geometry, frame = wait_until(
            look, settled, what="%s: the window whole in the work area of its monitor, at the "
            "size that fits there, where it was put if it fits there" % when)
        area = self.monitor(frame)

        scale = drawn_scale(geometry[2:], self.ratio)
        origin = (geometry[0] / scale + INNER_BORDER, geometry[1] / scale + INNER_BORDER)

        def on_screen(point):
            return tuple(round((origin[i] + point[i] + 0.5) * scale) for i in (0, 1))

        for button in BUTTONS:
            centre = on_screen(getattr(game_window, button))
            self.assertTrue(inside(centre + (1, 1), area), "%s: %s's centre %s in the work area %s"
                            % (when, button, centre, area))
        # The pointer beyond the limit puts the paddle at the limit of the designed client area.
        self.display.move(*on_screen((game_window.PADDLE_LIMIT + 80, PADDLE_ROW)))
        wait_until(
            lambda: sight.drawn_paddle_left(logical_client(self.display.grab(), origin, scale)),
            lambda left: left is not None and abs(left - game_window.PADDLE_LIMIT) <= 2,
            what="%s: the paddle at its limit %d" % (when, game_window.PADDLE_LIMIT))

    def place(self, placed, game):
        """The client area's corner where it was `placed`, or at the designed place: the frame's
        corner at DESIGN_POSITION in the program's pixels."""
        if placed is not None:
            return placed
        f_left, _, f_top, _ = self.display.frame_extents(game.window)
        return tuple(round(DESIGN_POSITION[i] * self.ratio) + (f_left, f_top)[i] for i in (0, 1))

    def fits_at(self, placed, game):
        """Whether the window at its designed size, where it was placed, lies whole in the work
        area of the monitor there."""
        f_left, f_right, f_top, f_bottom = self.display.frame_extents(game.window)
        size = tuple(round(WINDOW_SIZE[i] * self.ratio) for i in (0, 1))
        left, top = self.place(placed, game)
        frame = (left - f_left, top - f_top, size[0] + f_left + f_right,
                 size[1] + f_top + f_bottom)
        return inside(frame, self.monitor(frame))


if __name__ == "__main__":
    GameWindowTest.PROGRAM = sys.argv.pop(1)
    unittest.main()
