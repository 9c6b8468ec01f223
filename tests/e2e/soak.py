"""Usage: soak.py PROGRAM [--minutes N] [--seed S] [--no-memory-check]

The window under a long stretch of random play: the pointer wanders, drags run out of the window
and back, every button and radio button is clicked in any order whether it is enabled or not
("Вихід" excepted), and now and then the paddle is kept under the ball so that bricks fall, levels
can be won and "Наступний рівень" pressed. Every second the program must still run with its one
window and no second one (an error box would be one), and its resident memory is sampled: after
the warm-up it must stay flat. At the end "Вихід" must end it with exit code 0.
"""

import argparse
import random
import sys
import threading
import time

from helpers import game_window as gw, sight
from helpers.xsession import Display

WARM_UP = 0.25  # the first quarter of the run, at least
MIN_WARM_UP = 15  # seconds
FLAT = 2 * 1024  # KiB the resident memory may rise after the warm-up

CONTROLS = {
    "Старт": gw.START, "Пауза": gw.PAUSE, "Продовжити": gw.CONTINUE, ">>": gw.RELAUNCH,
    "Автор": gw.AUTHOR, "author х": gw.AUTHOR_CLOSE, "Правила гри": gw.RULES,
    "rules х": gw.RULES_CLOSE, "Просто": gw.EASY, "Складно": gw.HARD,
    "Ввести швидкість": gw.CONFIRM,
}


def outside_exit(x, y, margin=6):
    left, top, right, bottom = gw.EXIT_BUTTON
    return not (left - margin <= x <= right + margin and top - margin <= y <= bottom + margin)


def random_point(rng, width, height):
    while True:
        x, y = rng.randrange(width), rng.randrange(height)
        if outside_exit(x, y):
            return x, y


class Soak:
    def __init__(self, game, rng):
        self.game = game
        self.rng = rng
        self.width, self.height = game.client_size()
        self.done = {}

    def step(self):
        actions = [(self.wander, 30), (self.click_control, 35), (self.click_anywhere, 10),
                   (self.drag_out, 10), (self.launch, 5), (self.follow_ball, 10)]
        action = self.rng.choices([a for a, _ in actions], [w for _, w in actions])[0]
        self.done[action.__name__] = self.done.get(action.__name__, 0) + 1
        action()
        time.sleep(self.rng.uniform(0, 0.05))

    def wander(self):
        # Also a little beyond the client area: over the border and off the window.
        x = self.rng.randrange(-40, self.width + 40)
        y = self.rng.randrange(-40, self.height + 40)
        self.game.move(x, y)

    def click_control(self):
        name = self.rng.choice(sorted(CONTROLS))
        self.game.click(*CONTROLS[name])

    def launch(self):
        # Start, a difficulty and Confirm, then >>: a ball in play from whatever state the game
        # is in, when the buttons allow it.
        for place in (gw.START, self.rng.choice([gw.EASY, gw.HARD]), gw.CONFIRM, gw.RELAUNCH):
            self.game.click(*place)

    def click_anywhere(self):
        self.game.click(*random_point(self.rng, self.width, self.height))

    def drag_out(self):
        display = self.game.display
        self.game.move(*random_point(self.rng, self.width, self.height))
        display.xdotool("mousedown", 1)
        side = self.rng.choice(["left", "right", "below"])
        for _ in range(self.rng.randrange(1, 5)):
            if side == "left":
                x, y = self.rng.randrange(-110, 0), self.rng.randrange(0, self.height)
            elif side == "right":
                x, y = self.rng.randrange(self.width + 8, self.width + 300), self.rng.randrange(
                    0, self.height)
            else:
                x, y = self.rng.randrange(0, self.width), self.rng.randrange(
                    self.height + 8, self.height + 250)
            self.game.move(x, y)
        display.xdotool("mouseup", 1)

    def follow_ball(self):
        end = time.monotonic() + self.rng.uniform(1, 4)
        while time.monotonic() < end:
            place = sight.ball_place(self.game.client_image())
            if place is not None:
                left = sight.paddle_under(place[0])
                self.game.move(min(max(left, 0), self.width - sight.PADDLE_WIDTH), gw.PADDLE_ROW)


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS for %d" % pid)


class Watch(threading.Thread):
    """Once a second: the program still runs, shows its one window and no other, and how much
    resident memory it has."""

    def __init__(self, game):
        super().__init__(daemon=True)
        self.game = game
        self.samples = []  # (seconds since start, KiB)
        self.failures = []
        self.stop = threading.Event()

    def run(self):
        start = time.monotonic()
        while not self.stop.wait(max(0.0, start + len(self.samples) + 1 - time.monotonic())):
            code = self.game.process.poll()
            if code is not None:
                self.failures.append("the program ended with code %d" % code)
                return
            windows = self.game.display.visible_windows(self.game.pid)
            if windows != [self.game.window]:
                self.failures.append("windows on the screen: %s, expected only %s"
                                     % (windows, self.game.window))
                return
            self.samples.append((time.monotonic() - start, resident_kib(self.game.pid)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[1])
    parser.add_argument("program")
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--no-memory-check", action="store_true",
                        help="report resident memory without judging it (sanitizer builds)")
    args = parser.parse_args()

    with Display() as display:
        game = display.start([args.program], client_offset=gw.INNER_BORDER)
        try:
            game.wait_window()
            soak = Soak(game, random.Random(args.seed))
            watch = Watch(game)
            watch.start()
            end = time.monotonic() + args.minutes * 60
            while time.monotonic() < end and not watch.failures:
                soak.step()
            watch.stop.set()
            watch.join()
            failures = watch.failures
            print("actions:", ", ".join("%s %d" % kv for kv in sorted(soak.done.items())))
            if not failures:
                game.click(*gw.EXIT)
                code = game.wait_exit()
                if code != 0:
                    failures.append("Вихід ended the program with code %d" % code)
            if failures:
                print(game.errors(), file=sys.stderr)
        finally:
            game.kill()

    samples = watch.samples
    if samples:
        warm = max(MIN_WARM_UP, WARM_UP * samples[-1][0])
        after = [kib for t, kib in samples if t >= warm] or [samples[-1][1]]
        print("resident memory: %d KiB at %.0f s (end of warm-up), %d KiB at the end (%.0f s), "
              "highest after warm-up %d KiB, %d samples"
              % (after[0], warm, samples[-1][1], samples[-1][0], max(after), len(samples)))
        if not args.no_memory_check and max(after) - after[0] > FLAT:
            failures.append("resident memory rose by %d KiB after the warm-up"
                            % (max(after) - after[0]))
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
