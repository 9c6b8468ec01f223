"""The screen changes of `make desktops-test`: the game on a desktop with two outputs of different
size and scale (helpers.outputs), opened on each, its output switched to 200 % under it, moved to
the other output and back with the window manager's own shortcut, and the output under it
removed. Each row is one desktop, one layout and one way the game opens (an X client of the
desktop's XWayland, or a native Wayland client); each cell one change, after which the window is
read from the output it stands on, at that output's own resolution:

- it stands on the output the change takes it to, its frame whole in that output's work area;
- every button's centre lies in that work area;
- crisp: around the paddle only the window's background, the outline's black and the inside's
  white, so that each of the window's pixels is drawn in whole pixels at the output's scale. A
  window scaled by the compositor (an X window at 200 % in mutter's logical layout, or at 100 %
  under KWin, which gives X the largest scale: X has one scale for all) is judged on its own
  pixels, and the cell says so. Below one pixel of the screen
  to one of the window's the view smooths the lines, and the cell says that instead;
- the pointer beyond the paddle's limit puts the paddle at the limit, the client width less the
  paddle's (the rules see at least the designed client area).

The program closed through the window manager ends with 0 and nothing on standard error, which the
last cell of each opening checks too. Each cell gives ("passed", what was seen), ("FAILED", what was
wrong) or ("not driven", why).
"""

import math
import os
import subprocess
import traceback
from typing import NamedTuple

import numpy as np
from PIL import Image

from helpers import game_window, outputs as two_outputs, sight
from helpers.game_window import (BUTTONS, INNER_BORDER, PADDLE_ROW, WINDOW_SIZE, drawn_factor,
                                 inside, logical_client)
from helpers.players import NativeLog, find_qt_frame
from helpers.waiting import TimedOut, wait_until

COLUMNS = ["opened, 200 %", "to the other", "back", "to 100 %", "opened on the other", "removed",
           "to 200 %"]


def openings(first, second):
    """Each opening of the game on a desktop whose outputs are `first` (1920 x 1080, which can take
    200 %) and `second`: the outputs as arranged (name, scale), left to right, the game opened on
    the first of them; then each change, a cell each: (column, change, the output the window is
    on after it). A change is ("arrange", outputs) or ("other", direction): the window manager's
    shortcut to the other output."""
    return [
        ([(first, 2), (second, 1)], [
            ("opened, 200 %", None, first),
            ("to the other", ("other", "right"), second),
            ("back", ("other", "left"), first),
            ("to 100 %", ("arrange", [(first, 1), (second, 1)]), first)]),
        ([(second, 1), (first, 1)], [
            ("opened on the other", None, second),
            ("removed", ("arrange", [(first, 1)]), first),
            ("to 200 %", ("arrange", [(first, 2)]), first)]),
    ]


class Seen(NamedTuple):
    """The window on one output, in that output's pixels."""
    output: object  # helpers.outputs.Output
    frame: tuple  # (left, top, width, height)
    window: tuple  # the window inside its frame
    ratio: float  # the output's pixels to one logical pixel of the program's


def factor(seen):
    """The hundredths the window is drawn at, from its size as the program works them out."""
    return drawn_factor(tuple(math.ceil(seen.window[2 + i] / seen.ratio - 1e-9) for i in (0, 1)))


def client_width(seen):
    """The client area's logical width: the window held covers the window to its last pixel."""
    hundredths = round(factor(seen) * 100)
    logical = round(seen.window[2] / seen.ratio)
    return max(WINDOW_SIZE[0], math.ceil(logical * 100 / hundredths)) - 2 * INNER_BORDER


def to_output(seen, point):
    """A point of the client area, in logical pixels, as a pixel of the output."""
    scale = factor(seen) * seen.ratio
    return tuple(seen.window[i] + (INNER_BORDER + point[i] + 0.5) * scale for i in (0, 1))


def in_pixels(output, rect):
    """A (left, top, width, height) in the coordinates `output` is given in, in its pixels."""
    return tuple(round(v) for v in output.to_pixels(rect[:2])) + tuple(
        round(v * output.pixels) for v in rect[2:])


class XGame:
    """The game as an X client of the desktop's XWayland, at the Xft.dpi the desktop sets."""

    NAME = "XWayland"

    def __init__(self, desktop, program):
        dpi = 96 * desktop.legacy_scale()
        desktop.set_resources("Xft.dpi: %d\n" % dpi)
        self.ratio = dpi / 96
        self.program = desktop.start([program], client_offset=INNER_BORDER)
        self.program.wait_window()

    def look(self, desktop, outputs):
        window = desktop.geometry(self.program.window)
        frame = desktop.frame(self.program.window)
        middle = (window[0] + window[2] // 2, window[1] + window[3] // 2)
        output = next((o for o in desktop.outputs_of_x() if o.holds(middle)), None)
        if output is None:
            return None
        # Placed on the output as the compositor has it, where the pointer goes.
        return Seen(next(o for o in outputs if o.name == output.name), in_pixels(output, frame),
                    in_pixels(output, window), self.ratio * output.pixels)

    def picture(self, desktop, seen):
        """What the window shows at `seen`'s place: the output's picture where it shows the
        window's own pixels one to one, else the window's own pixels, placed where `seen` has
        them at the program's own ratio; and what of the compositor's the cell must name."""
        if seen.ratio == self.ratio:
            return desktop.capture(seen.output), seen, ""
        own = desktop.window_image(self.program.window)
        at = Seen(seen.output, seen.frame, (0, 0) + own.shape[1::-1], self.ratio)
        return own, at, "; scaled x%g by the compositor, as every X window there" % (
            seen.ratio / self.ratio)

    def close(self, desktop):
        desktop.request_close(self.program.window)
        code = self.program.wait_exit(30)
        return code, self.program.errors()

    def kill(self):
        self.program.kill()


class NativeGame:
    """The game as a native Wayland client, found on an output's picture by Qt's own frame."""

    NAME = "native"

    def __init__(self, desktop, program):
        self.log = NativeLog(desktop, program)

    def look(self, desktop, outputs):
        for output in outputs:
            found = find_qt_frame(desktop.capture(output))
            if found:
                return Seen(output, *found, output.scale)
        return None

    def picture(self, desktop, seen):
        return desktop.capture(seen.output), seen, ""

    def close(self, desktop):
        desktop.close_window()
        code = self.log.wait_exit(30)
        return code, self.log.errors()

    def kill(self):
        self.log.kill()


class KWinNativeGame(NativeGame):
    """The game as a native client of KWin, which draws its frame and tells where it stands."""

    def look(self, desktop, outputs):
        windows = desktop.windows_of(self.log.process.pid)
        if not windows:
            return None
        # The largest: the only one, but for a menu or a tooltip of Qt's.
        _, frame, window = max(windows, key=lambda w: w[2][2] * w[2][3])
        middle = (window[0] + window[2] // 2, window[1] + window[3] // 2)
        output = next((o for o in outputs if o.holds(middle)), None)
        if output is None:
            return None
        return Seen(output, in_pixels(output, frame), in_pixels(output, window), output.scale)


def work_area_pixels(desktop, output):
    area = desktop.work_area(output)
    left, top = output.to_pixels(area[:2])
    return (round(left), round(top), round(area[2] * output.pixels), round(area[3] * output.pixels))


def whole(desktop, seen, output_name):
    """What is wrong with where the window stands, or "" where it is whole on its output."""
    if seen is None:
        return "no window seen whole on any output"
    if seen.output.name != output_name:
        return "on %s, not on %s" % (seen.output.describe(), output_name)
    area = work_area_pixels(desktop, seen.output)
    if not inside(seen.frame, area):
        return "frame %s not inside the work area %s of %s" % (seen.frame, area,
                                                               seen.output.describe())
    off = [b for b in BUTTONS if not inside(tuple(map(int, to_output(
        seen, getattr(game_window, b)))) + (1, 1), area)]
    if off:
        return "the centres of %s outside the work area %s" % (", ".join(off), area)
    return ""


def crisp(picture, seen):
    """What is not crisp around the paddle at its limit, or "" where the picture there holds only
    the window's background, the outline's black and the inside's white."""
    limit = client_width(seen) - sight.PADDLE_WIDTH
    (left, top) = to_output(seen, (limit - 3, sight.PADDLE_TOP - 3))
    (right, bottom) = to_output(seen, (limit + sight.PADDLE_WIDTH + 2,
                                       sight.PADDLE_TOP + sight.PADDLE_HEIGHT + 2))
    box = picture[int(top):int(bottom), int(left):int(right)].reshape(-1, 3)
    colours = {tuple(c) for c in np.unique(box, axis=0)}
    wanted = {tuple(box[0]), (0, 0, 0), (255, 255, 255)}
    if colours - wanted:
        return "%d colours around the paddle besides the background, black and white" % len(
            colours - wanted)
    return ""


class Reading(NamedTuple):
    """One look at the window, with the pointer put beyond the paddle's limit."""
    seen: Seen  # None where no window was seen
    fault: str  # what is wrong, "" where nothing is
    detail: str  # what was seen


def look_once(desktop, game, outputs, output_name):
    seen = game.look(desktop, outputs)
    fault = whole(desktop, seen, output_name)
    if fault:
        return Reading(seen, fault, "")
    limit = client_width(seen) - sight.PADDLE_WIDTH
    beyond = to_output(seen, (limit + sight.PADDLE_WIDTH - 5, PADDLE_ROW))
    desktop.input.move(*seen.output.from_pixels(beyond))
    picture, at, stretched = game.picture(desktop, seen)
    scale = factor(at) * at.ratio
    origin = tuple(at.window[i] / scale + INNER_BORDER for i in (0, 1))
    size = (client_width(seen), sight.PADDLE_TOP + sight.PADDLE_HEIGHT)
    paddle = sight.drawn_paddle_left(logical_client(picture, origin, scale, size))
    if paddle is None or abs(paddle - limit) > 2:
        return Reading(seen, "the paddle at %s, not at its limit %d" % (paddle, limit), "")
    if scale < 1:
        sharpness = "lines smoothed at %.2f pixels to one" % scale
    else:
        fault = crisp(picture, at)
        if fault:
            return Reading(seen, "drawn at %.2f pixels to one: %s" % (scale, fault), "")
        sharpness = "crisp"
    return Reading(seen, "", "on %s, drawn at %d %% (%.2f pixels to one), %s%s, paddle limit %d"
                   % (seen.output.describe(), round(factor(seen) * 100),
                      factor(seen) * seen.ratio, sharpness, stretched, limit))


def read(desktop, game, output_name):
    """Reads the window until it stands whole on `output_name`, every button in reach, crisp, its
    paddle at the limit; returns what was seen, or raises with what was last wrong. Each look
    reads the window anew: it may still be on its way."""
    outputs = desktop.outputs()
    try:
        return wait_until(lambda: look_once(desktop, game, outputs, output_name),
                          lambda reading: not reading.fault,
                          what="the window whole on %s" % output_name).detail
    except TimedOut as never:
        raise AssertionError(never.last.fault if never.last else "no look ended in time") from None


def play(desktop, program, rows, folder):
    """Plays each row, (layout, game class), on a two-output desktop; returns {row: {column:
    (status, detail)}}. Where a cell fails, what each output showed then is kept in `folder`."""
    results = {}
    for layout, game_class in rows:
        row = "%s, %s" % (desktop.row_name(layout), game_class.NAME)
        cells = results[row] = {}
        for arranged, steps in openings(*desktop.OUTPUT_NAMES):
            play_opening(desktop, program, layout, game_class, arranged, steps, cells,
                         os.path.join(folder, row.replace(", ", "-").replace(" ", "-")))
    return results


def change(desktop, layout, what):
    kind, value = what
    if kind == "arrange":
        desktop.arrange(layout, value)
    else:
        desktop.to_other_output(value)


def keep_pictures(desktop, prefix):
    """What each output shows, at its own resolution, as PREFIX-OUTPUT.png."""
    for output in desktop.outputs():
        Image.fromarray(desktop.capture(output)).save("%s-%s.png" % (prefix, output.name))


def play_opening(desktop, program, layout, game_class, arranged, steps, cells, prefix):
    """The outputs arranged, the game opened with the pointer on the first of them, then each
    change, a cell each, and the game closed. A fault before the game opens leaves the cells not
    driven; a cell that fails keeps the outputs' pictures, PREFIX-COLUMN-OUTPUT.png."""
    game = None
    try:
        outputs = desktop.arrange(layout, arranged)
        first = outputs[0].area
        desktop.input.move(first[0] + first[2] // 2, first[1] + first[3] // 2)
        game = game_class(desktop, program)
    except Exception as fault:  # noqa: BLE001 - the opening failed: its cells are not reached
        traceback.print_exc()
        for column, _, _ in steps:
            cells[column] = ("not driven", "the game did not open: %s" % fault)
        return
    try:
        for number, (column, what, output) in enumerate(steps):
            try:
                if what:
                    change(desktop, layout, what)
                detail = read(desktop, game, output)
                if number == len(steps) - 1:
                    code, errors = game.close(desktop)
                    if code != 0 or errors:
                        raise AssertionError("closed with exit code %s, standard error: %s"
                                             % (code, errors))
                    detail += "; closed with 0"
                cells[column] = ("passed", detail)
            except subprocess.TimeoutExpired as hung:
                cells[column] = ("not driven", "hung: %s" % " ".join(map(str, hung.cmd)))
            except Exception as fault:  # noqa: BLE001 - every fault is one failed cell
                cells[column] = ("FAILED", str(fault) or traceback.format_exc())
                keep_pictures(desktop, "%s-%s" % (prefix, column.replace(" ", "-")))
    finally:
        game.kill()


# The rows of each two-output desktop of helpers.outputs: (layout, how the game opens).
ROWS = {
    "GnomeShellMonitors": [("physical", XGame), ("physical", NativeGame),
                           ("logical", XGame), ("logical", NativeGame)],
    "KWinOutputs": [("logical", XGame), ("logical", KWinNativeGame)],
}


def desktop_class(name):
    return getattr(two_outputs, name)

