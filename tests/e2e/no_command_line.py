"""Usage: no_command_line.py PROGRAM

The game takes no command line and writes no file. Qt's own options change nothing: with
-platform, -reverse, -stylesheet and -qwindowgeometry the window opens on the display, at its
designed place and size, and looks exactly as without them. Run from an empty folder that is also
its home, with the variable that a measuring build's tick log reads set, it leaves the folder empty
when it is closed.
"""

import os
import shutil
import sys
import tempfile
import time
import unittest

import numpy as np

from helpers.game_window import DESIGN_POSITION, INNER_BORDER, WINDOW_SIZE, GameWindowTest
from helpers.waiting import WAIT, wait_until

# A style sheet that would turn every control a colour the game never draws.
STYLE_SHEET = "* { background-color: rgb(1, 2, 3); color: rgb(4, 5, 6); }\n"


class NoCommandLine(GameWindowTest):

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="brixotal-home-")
        self.addCleanup(shutil.rmtree, self.home, True)
        self.style_sheet = os.path.join(tempfile.mkdtemp(prefix="brixotal-style-"), "style.qss")
        self.addCleanup(shutil.rmtree, os.path.dirname(self.style_sheet), True)
        with open(self.style_sheet, "w") as qss:
            qss.write(STYLE_SHEET)

    def run_game(self, *arguments):
        """The game started in the empty home folder, as it looks once its first ticks have drawn
        the ball at its start point; it is then closed as a window manager closes it."""
        env = {"HOME": self.home, "BRIXOTAL_TICK_LOG": os.path.join(self.home, "ticks")}
        for name in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"):
            env[name] = os.path.join(self.home, "." + name.lower())
        command = ["sh", "-c", 'cd "$0" && exec "$@"', self.home, self.PROGRAM, *arguments]
        game = self.display.start(command, env=env, client_offset=INNER_BORDER)
        self.addCleanup(game.kill)
        game.wait_window(WAIT)
        time.sleep(0.5)
        look = wait_until(lambda: (game.client_image(), game.client_image()),
                          lambda pair: np.array_equal(*pair),
                          what="the same picture twice in a row")
        geometry = self.display.geometry(game.window)
        self.display.request_close(game.window)
        self.assertEqual(game.wait_exit(WAIT), 0, game.errors())
        return geometry, look[1]

    def test_qt_options_change_nothing_and_nothing_is_written(self):
        plain_geometry, plain = self.run_game()
        self.assertEqual(plain_geometry, (*DESIGN_POSITION, *WINDOW_SIZE))
        self.assertEqual(os.listdir(self.home), [])

        geometry, looks = self.run_game("-platform", "offscreen", "-reverse",
                                        "-stylesheet", self.style_sheet,
                                        "-qwindowgeometry", "400x300+300+200")
        self.assertEqual(geometry, plain_geometry)
        differing = np.argwhere(np.any(looks != plain, axis=2))
        self.assertEqual(len(differing), 0,
                         "%d pixels differ, the first at row, column %s"
                         % (len(differing), differing[:1].tolist()))
        self.assertEqual(os.listdir(self.home), [])


if __name__ == "__main__":
    GameWindowTest.PROGRAM = sys.argv.pop(1)
    unittest.main()
