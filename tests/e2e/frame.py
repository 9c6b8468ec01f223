"""Usage: frame.py PROGRAM

The window's frame on X11. The window asks every window manager for a frame that offers maximising
but not resizing (the Motif hints' functions without resizing): a window manager that honours that
(xfwm4) refuses a drag on the frame's edge and still maximises. openbox, like KWin, offers
maximising only to a resizable window; there the request is taken back, so maximising works and the
frame can be dragged larger, and a window dragged larger plays as a maximised one: the client area
grows and the paddle's right limit is the client width less the paddle's. A window the player
drags elsewhere stays there, even where the program hears of the drag together with a frame of
another size.
"""

import subprocess
import sys
import time
import unittest

from helpers import sight
from helpers.game_window import CLIENT_SIZE, DESIGN_POSITION, PADDLE_ROW, GameWindowTest
from helpers.waiting import wait_until

# _MOTIF_WM_HINTS: functions and decorations given; move, minimise, maximise and close, without
# resize (2); no sizing handles among the decorations (4).
FUNCTIONS_GIVEN, RESIZE, RESIZE_HANDLES = 1, 2, 4
ALLOWED_ASKED = 4 | 8 | 16 | 32


class AsksForNoResizing(GameWindowTest):

    def test_the_hints_offer_maximise_without_resizing(self):
        # No window manager answers here, so the request stands as it was made.
        game = self.start_game()
        hints = wait_until(lambda: self.display.motif_hints(game.window), timeout=5,
                           what="the window carrying Motif hints")
        self.assertTrue(hints[0] & FUNCTIONS_GIVEN, hints)
        self.assertEqual(hints[1], ALLOWED_ASKED, "move, minimise, maximise, close; no resize")
        self.assertFalse(hints[2] & RESIZE_HANDLES, hints)
        self.assertExitsWithZero(game, self.EXIT)


class WhereMaximiseNeedsResizing(GameWindowTest):
    WINDOW_MANAGER = True

    def test_maximise_stays_and_a_window_dragged_larger_plays_as_maximised(self):
        game = self.start_game()
        allowed = wait_until(lambda: self.display.allowed_actions(game.window),
                             lambda a: "maximize_horz" in a, timeout=10,
                             what="maximising allowed: the request taken back")
        self.assertIn("resize", allowed)
        # openbox's sizing grip is the frame's own bottom-right corner, in the handle along the
        # frame's bottom edge.
        left, top, width, height = self.display.frame(game.window)
        self.display.drag((left + width - 2, top + height - 2), (150, 100), pause=0.05)
        grown = wait_until(game.client_size, lambda s: s[0] > CLIENT_SIZE[0], timeout=10,
                           what="the window grown wider by the drag")
        self.assertGreater(grown[1], CLIENT_SIZE[1])
        limit = grown[0] - sight.PADDLE_WIDTH
        for column, expected in [(300, 300), (grown[0] - 5, limit)]:
            with self.subTest(column=column):
                game.move(column, PADDLE_ROW)
                wait_until(lambda: sight.paddle_lefts(game.client_image()),
                           lambda found: found == [expected],
                           what="the paddle at %d, alone" % expected)
        # Maximising still fills the screen's width.
        subprocess.run(["wmctrl", "-i", "-r", str(game.window), "-b",
                        "add,maximized_vert,maximized_horz"], env=self.display.env, check=True,
                       timeout=30)
        wait_until(lambda: self.display.frame(game.window)[2], lambda w: w == self.display.size[0],
                   what="the maximised frame as wide as the screen")
        self.assertExitsWithZero(game, self.EXIT)


class DraggedAsTheFrameChanges(GameWindowTest):
    WINDOW_MANAGER = True

    def test_the_player_s_drag_stays(self):
        # On a busy machine the program may hear of a drag only once the window manager has
        # drawn another frame, as when the player drags the window and at once maximises it: the
        # maximised frame is there to read before the program is told that the window is
        # maximised. The drag is still the player's, not the frame's doing.
        game = self.start_game()
        wait_until(lambda: self.display.frame(game.window)[:2],
                   lambda corner: corner == DESIGN_POSITION, what="the frame at the designed place")
        # The paddle drawn under the pointer: the program has taken in all that came before.
        game.move(300, PADDLE_ROW)
        wait_until(lambda: sight.paddle_lefts(game.client_image()), lambda found: found == [300],
                   what="the paddle at 300")
        with game.stopped():
            placed = self.display.move_window(game.window, 300, 200)
            # openbox's frame round a maximised window: a title bar and no borders
            self.display.change_frame_extents(game.window, (0, 0, 19, 0))
        # A window taken back to its designed place would be moved as soon as the program has
        # taken in the two.
        time.sleep(1)
        self.assertEqual(self.display.geometry(game.window)[:2], placed)
        self.assertExitsWithZero(game, self.EXIT)


if __name__ == "__main__":
    GameWindowTest.PROGRAM = sys.argv.pop(1)
    unittest.main()
