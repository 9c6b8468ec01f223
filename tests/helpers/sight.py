"""What a player sees on the playfield: where the paddle and the ball are in a picture of the client
area (rows of RGB pixels, client coordinates). The sizes are the rules' (start_state)."""

import numpy as np

from helpers import start_state
from helpers.start_state import BALL_SIZE

PADDLE_LEFT, PADDLE_TOP, PADDLE_WIDTH, PADDLE_HEIGHT = start_state.PADDLE
# Above the icon and the engraved title, whose highlight is white too, and above the paddle.
BALL_ROWS = (50, PADDLE_TOP)


def paddle_under(ball_left):
    """The paddle's left column that puts its middle under the middle of a ball whose left column
    is ball_left: where a player keeps the paddle."""
    return int(ball_left) + BALL_SIZE // 2 - PADDLE_WIDTH // 2


WHITE = 255
BLACK = 0


def _is(pixels, value):
    return np.all(pixels == value, axis=-1)


def paddle_lefts(client):
    """The left columns of every white 113 x 25 rectangle with a black outline standing on the
    paddle's row. A paddle wholly inside the client area is found exactly once."""
    middle = client[PADDLE_TOP + PADDLE_HEIGHT // 2]
    black = _is(middle, BLACK)
    white = np.concatenate(([0], np.cumsum(_is(middle, WHITE))))
    inner = PADDLE_WIDTH - 2
    found = []
    for left in np.flatnonzero(black[:len(black) - PADDLE_WIDTH + 1]):
        right = left + PADDLE_WIDTH - 1
        if not black[right] or white[right] - white[left + 1] != inner:
            continue
        edges = client[[PADDLE_TOP, PADDLE_TOP + PADDLE_HEIGHT - 1], left:right + 1]
        sides = client[PADDLE_TOP:PADDLE_TOP + PADDLE_HEIGHT, [left, right]]
        if _is(edges, BLACK).all() and _is(sides, BLACK).all():
            found.append(int(left))
    return found


def drawn_paddle_left(client):
    """The paddle's left column in a client area drawn smaller and sampled back to its own pixels
    (game_window.logical_client), where the outline may be lost: the left of the white run of the
    paddle's inner width on its middle row, less the outline; None unless exactly one is there."""
    row = _is(client[PADDLE_TOP + PADDLE_HEIGHT // 2] >= 250, True)
    runs, start = [], None
    for x, white in enumerate(list(row) + [False]):
        if white and start is None:
            start = x
        elif not white and start is not None:
            runs.append((start, x - start))
            start = None
    inner = PADDLE_WIDTH - 2
    lefts = [left - 1 for left, length in runs if abs(length - inner) <= 2]
    return lefts[0] if len(lefts) == 1 else None


def ball_place(client):
    """The ball's left and top, from the white inside of its circle, or None when no white patch
    the size of the ball is in sight above the paddle."""
    top, bottom = BALL_ROWS
    white = _is(client[top:bottom], WHITE)
    # A row white further across than the ball is the paddle's: in a window drawn smaller, a
    # sample of its top row may fall on its inside.
    white[white.sum(axis=1) > BALL_SIZE] = False
    rows, columns = np.nonzero(white)
    if len(rows) == 0:
        return None
    height = rows.max() - rows.min() + 1
    width = columns.max() - columns.min() + 1
    # The outline is one pixel, so the white inside is 31 across; allow for how the circle's edge
    # is rounded.
    if not (BALL_SIZE - 6 <= width <= BALL_SIZE and BALL_SIZE - 6 <= height <= BALL_SIZE):
        return None
    middle_x = (columns.min() + columns.max()) / 2
    middle_y = top + (rows.min() + rows.max()) / 2
    return (round(middle_x - (BALL_SIZE - 1) / 2), round(middle_y - (BALL_SIZE - 1) / 2))


BRICK_WIDTH, BRICK_HEIGHT = start_state.BRICKS[0][2:]


def bricks_standing(client, places):
    """The places among the given ones at which a brick stands: a rectangle of one colour inside
    its outline, other than the window's colour around it."""
    standing = []
    for left, top in places:
        inside = client[top + 2:top + BRICK_HEIGHT - 2, left + 2:left + BRICK_WIDTH - 2]
        around = client[top - 3, left + BRICK_WIDTH // 2]
        if _is(inside, inside[0, 0]).all() and (inside[0, 0] != around).any():
            standing.append((left, top))
    return standing
