"""The game's window on a private display: its places in client coordinates and the steps that every
end-to-end test shares. The places the rules give (the client area, the paddle, the ball, the
bricks) come from the runner's state line (start_state); the window's own are kept here."""

import math
import unittest

import numpy as np

from helpers import sight, start_state
from helpers.waiting import WAIT, wait_until
from helpers.xsession import Display

# Centres of the controls a player clicks, in client coordinates.
START = (528, 648)  # "Старт" / "Наступний рівень"
PAUSE = (696, 636)  # "Пауза"
CONTINUE = (696, 660)  # "Продовжити"
RELAUNCH = (796, 648)  # ">>"
AUTHOR = (888, 636)  # "Автор"
AUTHOR_CLOSE = (1080, 368)  # its panel's "х"
RULES = (888, 660)  # "Правила гри"
RULES_CLOSE = (696, 368)  # its panel's "х"
EASY = (760, 364)  # "Просто"
HARD = (760, 396)  # "Складно"
CONFIRM = (812, 428)  # "Ввести швидкість"
EXIT = (989, 648)  # "Вихід"
EXIT_BUTTON = (945, 624, 1034, 673)  # left, top, right, bottom: never clicked by the soak

# The buttons of the bottom strip, by their names above: every one must be in the player's reach.
BUTTONS = ["START", "PAUSE", "CONTINUE", "RELAUNCH", "AUTHOR", "RULES", "EXIT"]

DIFFICULTY_PANEL = (720, 344, 905, 481)
PADDLE_ROW = 590  # the pointer over the paddle body, which passes movement to the window
# Left, top, width, height of texts in the bottom strip: the lives counter "3" and the caption
# "Рахунок", short of the score box.
LIVES = (56, 632, 18, 37)
SCORE_CAPTION = (120, 632, 130, 37)

CLIENT_SIZE = start_state.CLIENT_SIZE
DESIGN_POSITION = (112, 14)  # the window's place on the screen, where no window manager moves it
INNER_BORDER = 3  # between the window's edge and its client area
WINDOW_SIZE = (CLIENT_SIZE[0] + 2 * INNER_BORDER, CLIENT_SIZE[1] + 2 * INNER_BORDER)
# The paddle's rightmost left column in the design size.
PADDLE_LIMIT = CLIENT_SIZE[0] - sight.PADDLE_WIDTH


def drawn_factor(room):
    """The largest hundredth, at least half, at which the window in whole pixels fits the room."""
    return max(k for k in range(50, 101)
               if all(WINDOW_SIZE[i] * k // 100 <= room[i] for i in (0, 1))) / 100


def drawn_scale(size, ratio):
    """Screen pixels to one of the window's own, for a window of `size` screen pixels at `ratio`
    screen pixels to a logical one: drawn at the largest hundredth at which its logical size,
    taken up to the next whole pixel, fits."""
    return drawn_factor(tuple(math.ceil(size[i] / ratio - 1e-9) for i in (0, 1))) * ratio


def fitted_factor(area, extents, ratio):
    """The largest hundredth at which the window fits a work area (left, top, width, height)
    beside a frame of `extents` (left, right, top, bottom), both in the server's pixels, at `ratio`
    of those to one of the program's."""
    # At a fractional ratio the program keeps a pixel more in hand for rounding.
    spare = 0 if ratio == int(ratio) else 1
    room = (int(area[2] / ratio) - spare - sum(math.ceil(e / ratio) for e in extents[:2]),
            int(area[3] / ratio) - spare - sum(math.ceil(e / ratio) for e in extents[2:]))
    return drawn_factor(room)


def fitted_size(area, extents, ratio):
    """The window's size in the server's pixels, drawn at fitted_factor, at a whole `ratio`: at a
    fractional one Qt rounds the size by where the window stands."""
    hundredths = round(fitted_factor(area, extents, ratio) * 100)
    return tuple(round(WINDOW_SIZE[i] * hundredths // 100 * ratio) for i in (0, 1))


def inside(rect, area):
    """Whether a rectangle (left, top, width, height) lies whole inside another."""
    left, top, width, height = rect
    a_left, a_top, a_width, a_height = area
    return (left >= a_left and top >= a_top and left + width <= a_left + a_width
            and top + height <= a_top + a_height)


class GameWindowTest(unittest.TestCase):
    PROGRAM = None
    LAUNCHER = []  # what runs the program, for one built for another system (["wine"])
    WINDOW_MANAGER = False
    EXIT = EXIT
    BALL_START = start_state.BALL_START

    SHARED_DISPLAY = True  # False: each case opens a display of its own as self.display

    @classmethod
    def setUpClass(cls):
        if cls.SHARED_DISPLAY:
            cls.display = Display(window_manager=cls.WINDOW_MANAGER)
            cls.display.__enter__()

    @classmethod
    def tearDownClass(cls):
        if cls.SHARED_DISPLAY:
            cls.display.__exit__(None, None, None)

    def start_game(self, env=None):
        game = self.display.start([*self.LAUNCHER, self.PROGRAM], env=env,
                                  client_offset=INNER_BORDER)
        self.addCleanup(game.kill)
        game.wait_window()
        if self.display.window_manager:
            # openbox offers maximising only to a resizable window, so the program takes back its
            # request against resizing, and openbox then adds its sizing handle along the frame's
            # bottom: only then is the frame whole, and the window fitted to it.
            wait_until(lambda: self.display.frame_extents(game.window)[3],
                       lambda bottom: bottom > 1, what="openbox's sizing handle under the frame")
        return game

    def launch_ball(self, game):
        """Start, Easy and Confirm, each pressed only once the player can see it."""
        game.click(*START)
        wait_until(game.client_image, panel_shown,
                   what="the difficulty panel appearing after Start")
        game.click(*EASY)
        game.click(*CONFIRM)

    def assertExitsWithZero(self, game, action):
        if isinstance(action, tuple):
            game.click(*action)
        else:
            action(game)
        code = game.wait_exit(WAIT)
        self.assertEqual(code, 0, game.errors())


def panel_shown(client):
    """Whether the difficulty panel stands over the playfield: its place no longer has the window's
    colour only."""
    left, top, right, bottom = DIFFICULTY_PANEL
    background = client[top - 10, left]
    return bool((client[top:bottom, left:right] != background).any())


def logical_client(screen, origin, scale, size=CLIENT_SIZE):
    """The client area of a window drawn at `scale` screen pixels to a logical one, one sample per
    logical pixel taken at each pixel's middle; `origin` is the client origin in logical pixels,
    `size` the client area's in logical pixels."""
    left, top = origin
    xs = (np.arange(left, left + size[0]) + 0.5) * scale
    ys = (np.arange(top, top + size[1]) + 0.5) * scale
    return screen[ys.astype(int)][:, xs.astype(int)]
