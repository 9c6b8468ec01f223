"""The checks of `make desktops-test` on one desktop, through a player (helpers.players):

- title: the window appears titled "Brixotal" (natively: with the desktop entry's app id);
- place: it stands at its designed place, or moved only as far as a panel requires;
- paddle: the paddle follows the pointer up to the right limit;
- drag-resize: a drag just outside the frame's corner leaves the size alone where the window
  manager can be told so, and elsewhere gives a larger window that plays as a maximised one (the
  paddle's limit is the client width less the paddle's);
- maximise: maximising fills the work area, and restoring gives back the designed size and place;
- tile: the desktop's tile or snap shortcut, where it has one, costs no life in 5 seconds without
  "Старт" and leaves the window whole;
- Старт: "Старт" opens the difficulty panel;
- screen resized: on X11, the screen made 1024 x 768 under the game, the window is drawn smaller,
  whole in the work area with every button's centre there; the screen made larger again, it is
  back at full size and at its place;
- close: closing through the window manager ends the program with 0 and nothing on standard error.

Each check gives ("passed", detail), ("FAILED", what was wrong) or ("not driven", why), and a
screenshot of the desktop (and of its tile) is kept in the folder given.
"""

import os
import subprocess
import time
import traceback

import numpy as np
from PIL import Image

from helpers import game_window, sessions, sight
from helpers.game_window import (BUTTONS, CLIENT_SIZE, INNER_BORDER, LIVES, PADDLE_LIMIT,
                                 PADDLE_ROW, START, drawn_scale, inside, panel_shown)
from helpers.players import NativePlayer, NotDriven, expected_place, work_area
from helpers.waiting import TimedOut, wait_until

CHECKS = ["title", "place", "paddle", "drag-resize", "maximise", "tile", "Старт", "screen resized",
          "close"]
TILE_WAIT = 5  # seconds without Start in the tile: a shorter client area lost lives within 3 to 5
SMALL_SCREEN = (1024, 768)  # a screen the window fits only drawn smaller


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def paddle_at(player, column, expected):
    player.move(column, PADDLE_ROW)
    wait_until(lambda: sight.paddle_lefts(player.client_image()), lambda f: f == [expected],
               what="pointer at %d: the paddle at %d" % (column, expected))


def plays_at_width(player, what):
    """The paddle's right limit is the client width less the paddle's: a larger window plays as a
    maximised one."""
    width, _ = player.client_size()
    paddle_at(player, 300, 300)
    paddle_at(player, width - 5, width - sight.PADDLE_WIDTH)
    return "%s: client %d x %d, paddle limit %d" % (what, *player.client_size(),
                                                      width - sight.PADDLE_WIDTH)


def back_to_design(player):
    wait_until(player.client_size, lambda s: s == CLIENT_SIZE,
               what="the client area back at %d x %d" % CLIENT_SIZE)


def lives_picture(player):
    left, top, width, height = LIVES
    return player.client_image()[top:top + height, left:left + width].copy()


def whole(picture):
    """Whether a picture of the window shows its bottom strip: the red caption of "Старт" all
    there, in the lowest 30 % of the window and above its bottom edge. Red rows of 50 pixels or
    more are bricks, and the red result label stands higher up."""
    red = (picture[:, :, 0] > 200) & (picture[:, :, 1] < 80) & (picture[:, :, 2] < 80)
    height = picture.shape[0]
    counts = red.sum(axis=1)
    rows = [r for r in range(int(height * 0.7), height) if 0 < counts[r] < 50]
    return bool(rows) and rows[-1] < height - 3 and rows[-1] - rows[0] >= 6


def play(desktop, player, folder):
    """Runs the checks on one desktop; returns check -> (status, detail)."""
    results = {}
    first_lives = []

    def run(name, body):
        try:
            results[name] = ("passed", body() or "")
        except NotDriven as reason:
            results[name] = ("not driven", str(reason))
        except subprocess.TimeoutExpired as hung:
            results[name] = ("not driven", "hung: %s" % " ".join(map(str, hung.cmd)))
        except Exception as fault:  # noqa: BLE001 - every fault is one failed cell
            results[name] = ("FAILED", "%s" % (fault,) or traceback.format_exc())

    def title():
        wait_until(player.title, lambda t: t == "Brixotal", what="titled Brixotal")

    def place():
        wait_until(player.client_image, lambda c: sight.paddle_lefts(c) == [sight.PADDLE_LEFT],
                   what="the paddle drawn at its place")
        # The lives as first drawn, once the paddle is seen at its place: a compositor that
        # animates the window may draw it elsewhere for a moment after any change.
        first_lives.append(lives_picture(player))
        frame = player.frame()
        if isinstance(player, NativePlayer):
            # The compositor places a native window itself; the program cannot.
            area = work_area(desktop)
            check(area[0] <= frame[0] and area[1] <= frame[1]
                  and frame[0] + frame[2] <= area[0] + area[2]
                  and frame[1] + frame[3] <= area[1] + area[3],
                  "frame %s not inside the work area %s" % (frame, area))
            check(player.client_size() == CLIENT_SIZE, "client %s" % (player.client_size(),))
            return "placed by the compositor: frame %d x %d at %d, %d, inside the work area %s" \
                % (*frame[2:], *frame[:2], area)
        check(frame[:2] == expected_place(desktop), "frame at %d, %d, not %d, %d (frame %s, %s)"
              % (*frame[:2], *expected_place(desktop), desktop.frame_extents(player.game.window),
                 player.gravity()))
        check(player.client_size() == CLIENT_SIZE, "client %s" % (player.client_size(),))
        return "frame at %d, %d" % frame[:2]

    def paddle():
        paddle_at(player, 301, 301)
        paddle_at(player, 1201, PADDLE_LIMIT)

    def drag_resize():
        if player.rootless and not player.input:
            raise NotDriven("the compositor's frame takes no XTEST input")
        actions = player.allowed_actions()
        left, top, width, height = player.frame()
        inward = player.sizing_corner_inward()
        player.drag((left + width - inward, top + height - inward), (150, 100))
        try:
            # Long enough for a window manager to finish the resize; one that refuses it never
            # changes the size.
            grown = wait_until(player.client_size, lambda s: s != CLIENT_SIZE, timeout=4,
                               what="the size changed by the drag")
        except TimedOut as refused:
            grown = refused.last
        try:
            if actions is not None:
                offered = "resize" in actions
                check(offered == (grown != CLIENT_SIZE),
                      "resizing %s offered, but the drag gave client %s"
                      % ("is" if offered else "is not", grown))
            check(desktop.DRAG_RESIZE == (grown != CLIENT_SIZE),
                  "drag-resizing %s here, but the drag gave client %s"
                  % ("cannot be refused" if desktop.DRAG_RESIZE else "is refused", grown))
            if grown == CLIENT_SIZE:
                moved = player.frame()[:2]
                if moved != (left, top):
                    player.place_refused_drag_moved()
                return "refused: client stays %d x %d%s" % (
                    *CLIENT_SIZE, "" if moved == (left, top) else ", the drag moved the frame")
            return plays_at_width(player, "grown")
        finally:
            if grown != CLIENT_SIZE:
                player.resize_back()
                back_to_design(player)

    def maximise():
        player.home()
        player.maximise(True)
        area = work_area(desktop)
        wait_until(player.frame, lambda f: f[2:] == area[2:],
                   what="the maximised frame filling the work area %s" % (area,))
        try:
            detail = plays_at_width(player, "maximised")
        finally:
            player.maximise(False)
            back_to_design(player)
        wait_until(player.frame, lambda f: f[:2] == player.home(), timeout=5,
                   what="the restored frame at %d, %d" % player.home())
        return detail

    def tile():
        if not desktop.TILE_KEYS:
            raise NotDriven("no tile or snap shortcut by default")
        if player.rootless and not (player.input or hasattr(desktop, "invoke_shortcut")):
            raise NotDriven("keys sent through XTEST never reach the compositor's shortcuts")
        if not first_lives:
            raise NotDriven("the window was never seen drawn whole at its place")
        reference = first_lives[0]
        player.tile()
        time.sleep(TILE_WAIT)
        tiled = player.window()
        picture = player.window_image()
        Image.fromarray(picture).save(os.path.join(folder, "%s-tile.png" % slug(desktop.NAME)))
        player.tile()  # the same shortcut again gives the size back
        try:
            wait_until(player.client_size, lambda s: s == CLIENT_SIZE, timeout=3,
                       what="the size given back by the shortcut")
        except TimedOut:
            player.resize_back()
        back_to_design(player)
        # A compositor may still be drawing the window on its way back for a moment.
        try:
            after = wait_until(lambda: lives_picture(player),
                               lambda p: np.array_equal(p, reference), timeout=3,
                               what="the lives as first drawn")
        except TimedOut as changed:
            after = changed.last
        Image.fromarray(np.concatenate([reference, after], axis=1)).save(
            os.path.join(folder, "%s-lives.png" % slug(desktop.NAME)))
        lost = not np.array_equal(after, reference)
        check(not lost, "the lives no longer read 3 after %d s in a %d x %d tile"
              % (TILE_WAIT, *tiled[2:]))
        check(whole(picture), "the %d x %d tile cuts the window's bottom strip off" % tiled[2:])
        return "tile %d x %d" % tiled[2:]

    def start():
        player.click(*START)
        wait_until(player.client_image, panel_shown, what="the difficulty panel after Старт")

    def screen_resized():
        if isinstance(desktop, sessions.WaylandDesktop):
            raise NotDriven("a compositor's screen changes are played with two outputs")
        desktop.set_size(*SMALL_SCREEN)
        try:
            # The screen itself where the window manager names no work area (kwin_x11 here).
            area = desktop.work_area() or (0, 0) + SMALL_SCREEN
            frame = wait_until(player.frame, lambda f: inside(f, area),
                               what="the frame inside the work area %s" % (area,))
            window = player.window()
            scale = drawn_scale(window[2:], 1)
            off = [b for b in BUTTONS if not inside(tuple(
                int(window[i] + (INNER_BORDER + getattr(game_window, b)[i] + 0.5) * scale)
                for i in (0, 1)) + (1, 1), area)]
            check(not off, "the centres of %s outside the work area %s" % (", ".join(off), area))
            detail = "%d x %d: frame %d x %d at %d, %d, drawn at %d %%" % (
                *SMALL_SCREEN, *frame[2:], *frame[:2], round(scale * 100))
        finally:
            desktop.set_size(*sessions.SCREEN)
        back_to_design(player)
        wait_until(player.frame, lambda f: f[:2] == player.home(),
                   what="the frame back at %d, %d" % player.home())
        return detail + "; back at %d, %d, full size" % player.home()

    def close():
        player.screenshot(os.path.join(folder, "%s.png" % slug(desktop.NAME)))
        player.close()
        code = player.game.wait_exit(30)
        check(code == 0, "exit code %s" % code)
        check(player.game.errors() == "", "standard error: %s" % player.game.errors())

    try:
        for name, body in [("title", title), ("place", place), ("paddle", paddle),
                           ("drag-resize", drag_resize), ("maximise", maximise), ("tile", tile),
                           ("Старт", start), ("screen resized", screen_resized),
                           ("close", close)]:
            run(name, body)
    finally:
        player.game.kill()
    return results


def slug(name):
    return "".join(c if c.isalnum() else "-" for c in name).strip("-")
