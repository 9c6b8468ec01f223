"""Usage: desktops.py PROGRAM

The window on desktops other than a light X11 one at 100 %, played as a player would: under a dark
GTK theme every text stays readable on the window's fixed pale background while the buttons take
the dark scheme; at 150 % the window keeps its design in logical pixels, and the real pointer moves
the paddle, holds it and stops it at the right limit exactly as at 100 %.
"""

import sys
import unittest

import numpy as np

import sight
from game_window import (CLIENT_SIZE, INNER_BORDER, PADDLE_LIMIT, WINDOW_SIZE, GameWindowTest,
                         logical_client)
from xsession import Display

LIVES = (56, 632, 18, 37)  # left, top, width, height: the lives counter "3"
SCORE_CAPTION = (120, 632, 130, 37)  # "Рахунок"
EXIT_FACE = (950, 630)  # a point of "Вихід"'s face beside its caption


def luminance(rgb):
    c = np.asarray(rgb, dtype=float) / 255
    c = np.where(c <= 0.03928, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return c @ [0.2126, 0.7152, 0.0722]


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (np.maximum(la, lb) + 0.05) / (np.minimum(la, lb) + 0.05)


class DarkScheme(GameWindowTest):

    def test_texts_stay_readable_under_a_dark_theme(self):
        # Qt's GTK platform theme with Adwaita's dark variant turns the palette dark; text on the
        # window's pale background would then be near white on pale blue.
        game = self.start_game(env={"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"})
        client = self.wait_until(game.client_image,
                                 lambda c: sight.ball_place(c) == self.BALL_START)
        background = client[300, 300]
        self.assertLess(luminance(client[EXIT_FACE[1], EXIT_FACE[0]]), 0.1,
                        "the buttons take the dark scheme")
        for name, (left, top, width, height) in [("lives", LIVES), ("score caption", SCORE_CAPTION)]:
            with self.subTest(name):
                text = client[top:top + height, left:left + width]
                self.assertGreaterEqual(contrast(text, background).max(), 4.5)
        self.assertExitsWithZero(game, self.EXIT)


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

        def paddle_at(expected):
            return self.wait_until(
                lambda: sight.paddle_lefts(logical_client(self.display.grab(), origin, self.SCALE)),
                lambda found: found == [expected])

        for name, column, expected, hold in [
                ("over the background", 301, 301, False),
                ("beyond the right limit", 1201, PADDLE_LIMIT, False),
                ("held from the background over Старт", 529, 529, True)]:
            with self.subTest(name):
                if hold:
                    self.display.move(self.screen_column(origin[0], 301), row)
                    self.display.xdotool("mousedown", 1)
                self.display.move(self.screen_column(origin[0], column),
                                  round((origin[1] + 648) * self.SCALE) if hold else row)
                self.assertEqual(paddle_at(expected), [expected])
                if hold:
                    self.display.xdotool("mouseup", 1)
        self.display.move(self.screen_column(origin[0], 989), round((origin[1] + 648) * self.SCALE))
        self.assertExitsWithZero(game, lambda g: self.display.xdotool("click", 1))


if __name__ == "__main__":
    GameWindowTest.PROGRAM = sys.argv.pop(1)
    unittest.main()
