"""Usage: shorter.py PROGRAM

The window made smaller than designed by the desktop, on a bare X server: any X client can ask for
another size (`xdotool windowsize`), and a window manager's tile does the same (KWin's quick tile
at the top of a 1920 x 1080 screen gives 1920 x 499). The window is then drawn smaller, whole: the
ball waits at its start point, the buttons are in reach, and no life is lost while nobody plays.
Given its room back, it is drawn at full size again, showing the game as it was.
"""

import sys
import time
import unittest

from helpers import sight
from helpers.game_window import (CLIENT_SIZE, GameWindowTest, INNER_BORDER, PADDLE_ROW,
                                 SCORE_CAPTION, START, WINDOW_SIZE, drawn_factor, logical_client,
                                 panel_shown)
from helpers.start_state import BALL_SIZE, BALL_START
from helpers.waiting import wait_until
from helpers.xsession import FULL_HD, Display

# name, the size the window is given
CASES = [
    ("a client's size request: 1239 x 499", (1239, 499)),
    ("a tile at the top of the screen: 1920 x 499", (1920, 499)),
]
IDLE = 3  # seconds in which a window that read a shorter client area lost hundreds of lives
# The bottom strip's left part, from its top down to the client area's bottom edge: the lives
# counter with its circle and the score caption; the middle of the playfield, where the result
# label would say the game is lost; and the ball waiting at its start point, and round it.
# Each as left, top, right, bottom.
LIVES_AND_SCORE = (0, 623, SCORE_CAPTION[0] + SCORE_CAPTION[2], CLIENT_SIZE[1])
RESULT = (400, 220, 900, 270)
BALL = (BALL_START[0] - 10, BALL_START[1] - 10, BALL_START[0] + BALL_SIZE + 12,
        BALL_START[1] + BALL_SIZE + 12)


def part(client, box):
    left, top, right, bottom = box
    return client[top:bottom, left:right]


class MadeShorter(GameWindowTest):

    @classmethod
    def setUpClass(cls):
        cls.display = Display(*FULL_HD)
        cls.display.__enter__()

    def give(self, game, size):
        self.display.xdotool("windowsize", game.window, *size)
        wait_until(lambda: self.display.geometry(game.window)[2:],
                   lambda geometry: geometry == size, what="the window given %d x %d" % size)

    def test_drawn_smaller_whole_and_no_life_lost(self):
        for name, size in CASES:
            with self.subTest(name):
                game = self.start_game()
                before = wait_until(game.client_image,
                                    lambda c: sight.ball_place(c) == self.BALL_START,
                                    what="the ball drawn at its start point")
                self.give(game, size)
                time.sleep(IDLE)

                # The whole window, drawn smaller, lies inside the room given.
                scale = drawn_factor(size)
                left, top, width, height = self.display.geometry(game.window)
                self.assertLessEqual(WINDOW_SIZE[0] * scale, width)
                self.assertLessEqual(WINDOW_SIZE[1] * scale, height)
                origin = (left / scale + INNER_BORDER, top / scale + INNER_BORDER)
                wait_until(
                    lambda: sight.ball_place(logical_client(self.display.grab(), origin, scale)),
                    lambda place: place == self.BALL_START,
                    what="the ball waiting at its start point, drawn smaller")

                def on_screen(point):
                    return tuple(round((origin[i] + point[i] + 0.5) * scale) for i in (0, 1))

                # The pointer drives the paddle where it is drawn (seen once whole again), and
                # "Старт" is in reach.
                self.display.move(*on_screen((300, PADDLE_ROW)))
                # Pressed only once the paddle's middle is drawn under the pointer: a busy program
                # takes two movements queued together as one, the last, which is on the button.
                middle = (sight.PADDLE_TOP + sight.PADDLE_HEIGHT // 2,
                          300 + sight.PADDLE_WIDTH // 2)
                wait_until(lambda: logical_client(self.display.grab(), origin, scale)[middle],
                           lambda pixel: (pixel == sight.WHITE).all(),
                           what="the paddle's middle drawn under the pointer")
                self.display.click(*on_screen(START))
                wait_until(lambda: logical_client(self.display.grab(), origin, scale),
                           panel_shown, what="the difficulty panel opened by Start")

                # Given its room back, the window is whole again, and nothing was lost meanwhile.
                self.give(game, WINDOW_SIZE)

                def unchanged(client):
                    return all((part(client, box) == part(before, box)).all()
                               for box in (LIVES_AND_SCORE, RESULT, BALL))

                # Looked at until the window is drawn whole again, which the X server shows a
                # moment after the new size.
                after = wait_until(game.client_image, lambda c: panel_shown(c) and unchanged(c),
                                   what="the difficulty panel still shown, and the ball, the "
                                   "lives, the score and the result label as at the start")
                # A screen pixel is 1.4 of the window's own pixels at 0.72.
                paddle = sight.paddle_lefts(after)
                self.assertTrue(len(paddle) == 1 and abs(paddle[0] - 300) <= 1,
                                "moved to 300 while drawn smaller: %s" % paddle)
                # And the pointer drives the paddle at full size as before.
                game.move(200, PADDLE_ROW)
                wait_until(lambda: sight.paddle_lefts(game.client_image()),
                           lambda lefts: lefts == [200], what="the paddle following the pointer")
                game.kill()


if __name__ == "__main__":
    GameWindowTest.PROGRAM = sys.argv.pop(1)
    unittest.main()
