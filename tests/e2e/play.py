"""Usage: play.py PROGRAM

A player's first minute, on the real program under Xvfb with real pointer events: the paddle
follows the pointer, "Старт", "Просто" and "Ввести швидкість" put the ball in play, and "Вихід"
ends the program with exit code 0. Only the picture on the screen is checked, as a player sees it.
"""

import sys
import unittest

from helpers import sight
from helpers.game_window import PADDLE_LIMIT, GameWindowTest
from helpers.waiting import wait_until


class Play(GameWindowTest):

    def test_paddle_follows_the_pointer(self):
        # The paddle's left edge goes to the pointer's column, up to the right limit (the client
        # width less the paddle's); this is the whole of the player's control.
        game = self.start_game()
        rows = [
            ("over the background", 300, 300),
            ("at the left edge of the client area", 0, 0),
            ("at the right limit", PADDLE_LIMIT, PADDLE_LIMIT),
            ("beyond the right limit", 1200, PADDLE_LIMIT),
        ]
        for name, column, expected in rows:
            with self.subTest(name):
                game.move(column, 450)
                wait_until(lambda: sight.paddle_lefts(game.client_image()),
                           lambda found: found == [expected],
                           what="the paddle at %d, alone" % expected)
        self.assertExitsWithZero(game, self.EXIT)

    def test_start_easy_and_confirm_put_the_ball_in_play(self):
        # Before Start the ball waits at its start point; Start shows the difficulty panel, and
        # confirming Easy launches it up and to the right, so it leaves the start point and keeps
        # moving. Exit then ends the program at once, ball in play or not.
        game = self.start_game()
        wait_until(lambda: sight.ball_place(game.client_image()),
                   lambda place: place == self.BALL_START, what="the ball at its start point")

        self.launch_ball(game)
        first = wait_until(lambda: sight.ball_place(game.client_image()),
                           lambda place: place is not None and place != self.BALL_START,
                           what="the ball away from its start point")
        self.assertGreater(first[0], self.BALL_START[0], "the ball leaves to the right")
        wait_until(lambda: sight.ball_place(game.client_image()),
                   lambda place: place is not None and place != first,
                   what="the ball moving on from %s" % (first,))

        self.assertExitsWithZero(game, self.EXIT)


if __name__ == "__main__":
    GameWindowTest.PROGRAM = sys.argv.pop(1)
    unittest.main()
