"""Usage: scaled.py PROGRAM

The window on a desktop at 150 %, played as a player would: the window keeps its design in logical
pixels, and the real pointer moves the paddle, holds it and stops it at the right limit exactly as
at 100 %.
"""

import sys
import unittest

from helpers import sight
from helpers.game_window import (EXIT, INNER_BORDER, PADDLE_LIMIT, START, WINDOW_SIZE,
                                 GameWindowTest, logical_client)
from helpers.waiting import wait_until
from helpers.xsession import Display


class Scaled(GameWindowTest):
    SCALE = 1.5

    @classmethod
    def setUpClass(cls):
        cls.display = Display(width=2100, height=1100)
        cls.display.__enter__()

    def screen_column(self, origin, x):
        """The device column where the pointer stands over logical client column x. Qt rounds a
        device point to the nearest logical one, so the columns chosen are exact."""
        return round((origin + x) * self.SCALE)

    def test_pointer_drives_the_paddle_in_logical_pixels(self):
        # At 150 % the window is 1.5 times larger on the screen, and the real pointer still puts
        # the paddle's left edge on its logical column, holds it while the left button is down
        # and stops it at the logical right limit.
        game = self.start_game(env={"QT_SCALE_FACTOR": str(self.SCALE)})
        left, top, width, _ = self.display.geometry(game.window)
        self.assertAlmostEqual(width, WINDOW_SIZE[0] * self.SCALE, delta=1)
        origin = (round(left / self.SCALE) + INNER_BORDER, round(top / self.SCALE) + INNER_BORDER)
        row = round((origin[1] + 450) * self.SCALE)
        buttons_row = round((origin[1] + START[1]) * self.SCALE)

        for name, column, expected, hold in [
                ("over the background", 301, 301, False),
                ("beyond the right limit", 1201, PADDLE_LIMIT, False),
                ("held from the background over Старт", START[0] + 1, START[0] + 1, True)]:
            with self.subTest(name):
                if hold:
                    self.display.move(self.screen_column(origin[0], 301), row)
                    self.display.xdotool("mousedown", 1)
                self.display.move(self.screen_column(origin[0], column),
                                  buttons_row if hold else row)
                wait_until(lambda: sight.paddle_lefts(
                    logical_client(self.display.grab(), origin, self.SCALE)),
                    lambda found: found == [expected], what="the paddle at %d, alone" % expected)
                if hold:
                    self.display.xdotool("mouseup", 1)
        self.display.move(self.screen_column(origin[0], EXIT[0]), buttons_row)
        self.assertExitsWithZero(game, lambda g: self.display.xdotool("click", 1))


if __name__ == "__main__":
    GameWindowTest.PROGRAM = sys.argv.pop(1)
    unittest.main()
