"""Usage: close.py PROGRAM

Closing the window by the window manager's means ends the program at once with exit code 0, with
no question, also while the ball is in play: the close request is the same whether it comes from
"Вихід", the title bar's close button or Alt+F4.
"""

import subprocess
import sys
import unittest

from helpers.game_window import GameWindowTest


def alt_f4(game):
    game.display.xdotool("windowactivate", "--sync", game.window)
    game.display.xdotool("key", "alt+F4")


def window_manager_close(game):
    # What the title bar's close button does: the window manager passes the request on to the
    # program as WM_DELETE_WINDOW.
    subprocess.run(["wmctrl", "-i", "-c", hex(game.window)], env=game.display.env, check=True,
                   timeout=30)


def delete_request(game):
    game.display.request_close(game.window)


class CloseUnderWindowManager(GameWindowTest):
    WINDOW_MANAGER = True

    def test_close_request_ends_with_code_0(self):
        for name, close in [("Alt+F4", alt_f4), ("the window manager's close", window_manager_close)]:
            with self.subTest(name):
                game = self.start_game()
                self.launch_ball(game)
                self.assertExitsWithZero(game, close)


class CloseWithoutWindowManager(GameWindowTest):

    def test_delete_request_ends_with_code_0(self):
        game = self.start_game()
        self.launch_ball(game)
        self.assertExitsWithZero(game, delete_request)


if __name__ == "__main__":
    GameWindowTest.PROGRAM = sys.argv.pop(1)
    unittest.main()
