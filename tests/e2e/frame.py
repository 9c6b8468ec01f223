"""Usage: frame.py PROGRAM

The window's frame on X11. The window asks every window manager for a frame that offers maximising
but not resizing (the Motif hints' functions without resizing): a window manager that honours that
(xfwm4) refuses a drag on the frame's edge and still maximises. openbox, like KWin, offers
maximising only to a resizable window; there the request is taken back, so maximising works and the
frame can be dragged larger, and a window dragged larger plays as a maximised one: the client area
grows and the paddle's right limit is the client width less the paddle's.
"""

import sys
import time
import unittest

from Xlib import X

import sight
from game_window import CLIENT_SIZE, PADDLE_ROW, GameWindowTest

# _MOTIF_WM_HINTS: functions and decorations given; move, minimise, maximise and close, without
# resize (2); no sizing handles among the decorations (4).
FUNCTIONS_GIVEN, RESIZE, RESIZE_HANDLES = 1, 2, 4
ALLOWED_ASKED = 4 | 8 | 16 | 32


def motif_hints(display, window):
    w = display._x.create_resource_object("window", window)
    atom = display._x.intern_atom("_MOTIF_WM_HINTS")
    value = w.get_full_property(atom, X.AnyPropertyType)
    return list(value.value) if value else None


def allowed_actions(display, window):
    w = display._x.create_resource_object("window", window)
    value = w.get_full_property(display._x.intern_atom("_NET_WM_ALLOWED_ACTIONS"),
                                X.AnyPropertyType)
    return {display._x.get_atom_name(a) for a in value.value} if value else set()


class AsksForNoResizing(GameWindowTest):

    def test_the_hints_offer_maximise_without_resizing(self):
        # No window manager answers here, so the request stands as it was made.
        game = self.start_game()
        hints = self.wait_until(lambda: motif_hints(self.display, game.window), bool, timeout=5)
        self.assertIsNotNone(hints, "the window carries Motif hints")
        self.assertTrue(hints[0] & FUNCTIONS_GIVEN, hints)
        self.assertEqual(hints[1], ALLOWED_ASKED, "move, minimise, maximise, close; no resize")
        self.assertFalse(hints[2] & RESIZE_HANDLES, hints)
        self.assertExitsWithZero(game, self.EXIT)


class WhereMaximiseNeedsResizing(GameWindowTest):
    WINDOW_MANAGER = True

    def test_maximise_stays_and_a_window_dragged_larger_plays_as_maximised(self):
        game = self.start_game()
        allowed = self.wait_until(lambda: allowed_actions(self.display, game.window),
                                  lambda a: "_NET_WM_ACTION_MAXIMIZE_HORZ" in a, timeout=10)
        self.assertIn("_NET_WM_ACTION_MAXIMIZE_HORZ", allowed, "the request was taken back")
        self.assertIn("_NET_WM_ACTION_RESIZE", allowed)
        # openbox's sizing grip is the frame's own bottom-right corner.
        left, top, width, height = self.display.geometry(game.window)
        _, right, _, bottom = self.display.frame_extents(game.window)
        corner = (left + width + right - 2, top + height + bottom - 2)
        self.display.move(*corner)
        self.display.xdotool("mousedown", 1)
        for step in range(1, 6):
            self.display.move(corner[0] + 30 * step, corner[1] + 20 * step)
            time.sleep(0.05)
        self.display.xdotool("mouseup", 1)
        grown = self.wait_until(game.client_size, lambda s: s[0] > CLIENT_SIZE[0], timeout=10)
        self.assertGreater(grown[0], CLIENT_SIZE[0], "the drag grows the window")
        self.assertGreater(grown[1], CLIENT_SIZE[1])
        limit = grown[0] - sight.PADDLE_WIDTH
        for column, expected in [(300, 300), (grown[0] - 5, limit)]:
            with self.subTest(column=column):
                game.move(column, PADDLE_ROW)
                seen = self.wait_until(lambda: sight.paddle_lefts(game.client_image()),
                                       lambda found: found == [expected])
                self.assertEqual(seen, [expected])
        # Maximising still fills the screen's width.
        self.display.maximise(game.window)
        def frame_width():
            f_left, f_right, _, _ = self.display.frame_extents(game.window)
            return self.display.geometry(game.window)[2] + f_left + f_right
        maximised = self.wait_until(frame_width, lambda w: w == self.display.size[0])
        self.assertEqual(maximised, self.display.size[0])
        self.assertExitsWithZero(game, self.EXIT)


if __name__ == "__main__":
    GameWindowTest.PROGRAM = sys.argv.pop(1)
    unittest.main()
