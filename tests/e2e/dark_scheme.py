"""Usage: dark_scheme.py PROGRAM

The window under a dark GTK theme: every text stays readable on the window's fixed pale background
while the buttons take the dark scheme.
"""

import sys
import unittest

import numpy as np

from helpers import sight
from helpers.game_window import LIVES, SCORE_CAPTION, GameWindowTest
from helpers.waiting import wait_until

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
        client = wait_until(game.client_image, lambda c: sight.ball_place(c) == self.BALL_START,
                            what="the ball drawn at its start point")
        background = client[300, 300]
        self.assertLess(luminance(client[EXIT_FACE[1], EXIT_FACE[0]]), 0.1,
                        "the buttons take the dark scheme")
        for name, (left, top, width, height) in [("lives", LIVES), ("score caption", SCORE_CAPTION)]:
            with self.subTest(name):
                text = client[top:top + height, left:left + width]
                self.assertGreaterEqual(contrast(text, background).max(), 4.5)
        self.assertExitsWithZero(game, self.EXIT)


if __name__ == "__main__":
    GameWindowTest.PROGRAM = sys.argv.pop(1)
    unittest.main()
