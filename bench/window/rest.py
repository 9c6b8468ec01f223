"""Usage: rest.py GAME REFERENCE SIM [--rounds N] [--seconds S] [--play-seconds S] [--busy N]
               [--play-only]

What the game costs while nothing moves, and while its ball is in play, beside a bare Qt window
in the same run, on one Xvfb of 1920 x 1080 with openbox. GAME is brixotal-measured, REFERENCE
the bare window of reference.cpp, SIM brixotal-sim.

At rest, S seconds in each phase, nobody touching the game: the start screen; the difficulty
panel waiting; paused; after a lost ball; game over; a level won. The phases are reached as a
player reaches them: clicks, the paddle dragged out of the ball's way until three balls are lost,
and a level won on "Складно" with the paddle put under every bounce by the clock, as measure.py
keeps the ball in play. Beside them the bare window (REFERENCE --at-rest) at rest. Printed for
each: the times the program's threads woke up per second, the program's and the X server's CPU,
and the game's movement ticks per second (BRIXOTAL_TICK_LOG).

In play, the game's ball kept in play beside the reference's ball on its 10 ms timer, as
measure.py plays them: CPU, wake-ups, and how regular the movement ticks are (the spread of the
intervals between them). With --busy N, N processes that only compute run beside them
meanwhile, as on a busy machine.
"""

import argparse
import statistics
import subprocess
import sys
import tempfile
import time

from helpers import game_window as gw, sight, start_state
from helpers.waiting import wait_until
from helpers.xsession import FULL_HD as SCREEN, Display
from measure import (Bench, CLK_TCK, SETTLE, cpu_seconds, paddle_plan, read_ticks, verdict,
                     wakeups)

PHASES = ("start screen", "difficulty panel waiting", "paused", "after a lost ball", "game over",
          "a level won")
BARE = "bare window"
WAIT = 60  # s, at most, for the game to reach a phase

# Goals at rest: at most this many wake-ups a second, and the bare window's CPU, within one clock
# tick of the measurement.
REST_WAKEUPS = 1
# Goal in play: CPU of the program and the X server against the bare ball's.
PLAY_CPU_RATIO = 1.10

BACKGROUND = (300, 0)  # a client point where only the window's background lies
RESULT_LABEL = (528, 227, 205, 37)  # where the result label shows: left, top, width, height


def wait_for(what, look):
    """Looks until `look` gives something true, which it returns."""
    return wait_until(look, timeout=WAIT, what=what, every=0.05)


def ball_at_rest(program):
    """The ball's place when two looks a tenth of a second apart find it at the same one."""
    first = sight.ball_place(program.client_image())
    time.sleep(0.1)
    second = sight.ball_place(program.client_image())
    return first if first is not None and first == second else None


def at_start(program):
    return ball_at_rest(program) == tuple(start_state.BALL_START)


def result_label(program):
    left, top, width, height = RESULT_LABEL
    return program.client_image()[top:top + height, left:left + width].copy()


class Rest:
    def __init__(self, display, bench, seconds):
        self.display = display
        self.bench = bench
        self.seconds = seconds

    def measure(self, program):
        """The program left alone for the measurement's seconds, the pointer still."""
        time.sleep(SETTLE)
        begin = time.monotonic()
        cpu = cpu_seconds(program.pid), cpu_seconds(self.display.server_pid)
        woken = wakeups(program.pid)
        time.sleep(self.seconds)
        end = time.monotonic()
        return {
            "begin": begin, "end": end,
            "wakeups": (wakeups(program.pid) - woken) / (end - begin),
            "program": 100 * (cpu_seconds(program.pid) - cpu[0]) / (end - begin),
            "server": 100 * (cpu_seconds(self.display.server_pid) - cpu[1]) / (end - begin),
        }

    def run(self, kind, steps, args=()):
        """Starts `kind` with its ticks logged, takes it through `steps` (phase name, a function
        that brings the program there), measures each, and adds the ticks each phase saw."""
        results = {}
        with tempfile.NamedTemporaryFile(prefix="ticks-") as log:
            program = self.display.start(
                    [self.bench.programs[kind], *args], env={"BRIXOTAL_TICK_LOG": log.name},
                    client_offset=gw.INNER_BORDER if kind == "game" else 0)
            try:
                program.wait_window()
                for phase, reach in steps:
                    reach(program)
                    results[phase] = self.measure(program)
                self.bench.close(program)
            finally:
                program.kill()
            for result in results.values():
                ticks = read_ticks(log.name, result["begin"], result["end"])
                result["ticks/s"] = len(ticks) / (result["end"] - result["begin"])
        return results

    # --- the phases, each from the one before -----------------------------------------------

    @staticmethod
    def start_screen(program):
        wait_for("the ball drawn at its start point", lambda: at_start(program))

    @staticmethod
    def panel(program):
        program.click(*gw.START)
        wait_for("the difficulty panel", lambda: gw.panel_shown(program.client_image()))

    @staticmethod
    def paused(program):
        program.click(*gw.EASY)
        program.click(*gw.CONFIRM)
        time.sleep(0.3)  # the ball climbs clear of everything
        program.click(*gw.PAUSE)
        place = wait_for("the ball paused", lambda: ball_at_rest(program))
        if place == tuple(start_state.BALL_START):
            raise RuntimeError("the ball was paused before it moved")

    def lost(self, program):
        program.click(*gw.CONTINUE)
        # The paddle dragged out of the client area to the left, where the ball never reaches it.
        program.move(*BACKGROUND)
        self.display.xdotool("mousedown", 1)
        self.display.move(0, program.to_screen(*BACKGROUND)[1])
        self.display.xdotool("mouseup", 1)
        wait_for("the ball lost", lambda: at_start(program))
        self.before_game_over = result_label(program)

    def game_over(self, program):
        for _ in range(2):
            program.click(*gw.RELAUNCH)
            wait_for("the ball launched", lambda: not at_start(program))
            wait_for("the ball lost", lambda: at_start(program))
        wait_for("the game-over message",
                 lambda: (result_label(program) != self.before_game_over).any())

    def level_won(self, program):
        """A level on "Складно", the paddle put where the runner's game needs it for each bounce
        once the bounce before is seen on the screen, so that a machine slower than the clock
        plays it as well."""
        program.click(*gw.START)
        wait_for("the difficulty panel", lambda: gw.panel_shown(program.client_image()))
        program.click(*gw.HARD)
        program.click(*gw.CONFIRM)
        for _, left in self.bench.plans["hard"]:
            program.move(left, gw.PADDLE_ROW)
            wait_for("a bounce off the paddle", Bounce(program))
        places = [(left, top) for left, top, _, _ in start_state.BRICKS]
        wait_for("the level won", lambda: at_start(program)
                 and not sight.bricks_standing(program.client_image(), places))

    @staticmethod
    def nothing(program):
        time.sleep(1)  # the window drawn


class Bounce:
    """Called again and again, true once the ball has been seen falling low on the playfield and
    then rising: it came off the paddle. A ball lost is an error."""

    LOW = 260  # the ball's top row, below every brick of the first level

    def __init__(self, program):
        self.program = program
        self.last = None  # the ball's top at the last look that saw it
        self.fell = False

    def __call__(self):
        place = sight.ball_place(self.program.client_image())
        if place is None:
            return False  # at the paddle, or behind a brick
        if self.fell and place == tuple(start_state.BALL_START) and at_start(self.program):
            raise RuntimeError("the ball was lost at a bounce")
        top, last = place[1], self.last
        self.last = top
        if last is not None and self.fell and top < last:
            return True
        self.fell = self.fell or (last is not None and last < top and top >= self.LOW)
        return False


def spread(gaps):
    """The intervals between ticks: median, 5th and 95th and 99th percentile, longest, and
    standard deviation, in ms."""
    cuts = statistics.quantiles(gaps, n=100)
    return {"median": statistics.median(gaps), "p5": cuts[4], "p95": cuts[94], "p99": cuts[98],
            "longest": max(gaps), "stdev": statistics.pstdev(gaps)}


class Spinners:
    """N processes that only compute, for as long as the block lasts."""

    def __init__(self, count):
        self.count = count
        self.processes = []

    def __enter__(self):
        self.processes = [subprocess.Popen([sys.executable, "-c", "while True: pass"])
                          for _ in range(self.count)]
        return self

    def __exit__(self, *exc):
        for process in self.processes:
            process.terminate()
            process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[1])
    parser.add_argument("game")
    parser.add_argument("reference")
    parser.add_argument("sim")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10, help="at rest, in each phase")
    parser.add_argument("--play-seconds", type=float, default=20, help="in play, a round")
    parser.add_argument("--busy", type=int, default=0, metavar="N",
                        help="N processes that only compute run beside the rounds in play")
    parser.add_argument("--play-only", action="store_true", help="measure only the rounds in play")
    args = parser.parse_args()
    programs = {"game": args.game, "reference": args.reference}

    with Display(*SCREEN) as display:
        display.start_window_manager(["openbox"])
        bench = Bench(display, programs, args.sim, args.play_seconds)
        bench.prepare()
        width, height = gw.CLIENT_SIZE
        bench.plans["hard"] = paddle_plan(args.sim, width, height, 6000, hard=True)
        rest = Rest(display, bench, args.seconds)
        runs = {phase: [] for phase in PHASES + (BARE,)}
        play = {"game": [], "reference": []}
        for i in range(args.rounds):
            results = {}
            if not args.play_only:
                results = rest.run("game", [
                    ("start screen", rest.start_screen), ("difficulty panel waiting", rest.panel),
                    ("paused", rest.paused), ("after a lost ball", rest.lost),
                    ("game over", rest.game_over)])
                results.update(rest.run("game", [("a level won", rest.level_won)]))
                results.update(rest.run("reference", [(BARE, rest.nothing)],
                                        args=("--at-rest",)))
            for phase, result in results.items():
                runs[phase].append(result)
                print("round %d, %s: %.1f wake-ups/s, program %.1f %%, X server %.1f %%, "
                      "%.1f ticks/s" % (i + 1, phase, result["wakeups"], result["program"],
                                        result["server"], result["ticks/s"]), flush=True)
            with Spinners(args.busy):
                for kind in (("game", "reference") if i % 2 == 0 else ("reference", "game")):
                    result = bench.play(kind, False)
                    play[kind].append(result)
                    print("round %d, in play, %s: %.1f wake-ups/s, program %.1f %%, X server "
                          "%.1f %%, %.2f ticks/s%s"
                          % (i + 1, kind, result["wakeups"], result["program"], result["server"],
                             result["ticks/s"], "" if result["in play"] else ", BALL LOST"),
                          flush=True)

    if not args.play_only:
        print_rest(runs, args)
    print_play(play, args)
    return 0


def med(results, key):
    return statistics.median(r[key] for r in results)


def print_rest(runs, args):
    one_tick = 100 / CLK_TCK / args.seconds  # one clock tick of CPU over a measurement, in %
    print()
    print("At rest, median of %d rounds of %g s     wake-ups/s  program %%  X server %%  ticks/s"
          % (args.rounds, args.seconds))
    bare = runs[BARE]
    for phase in PHASES + (BARE,):
        print("%-40s %10.1f %10.1f %10.1f %8.1f" % (
            phase, med(runs[phase], "wakeups"), med(runs[phase], "program"),
            med(runs[phase], "server"), med(runs[phase], "ticks/s")))
    for phase in PHASES:
        worst = {key: max(r[key] for r in runs[phase]) for key in ("wakeups", "program", "server")}
        met = (worst["wakeups"] <= REST_WAKEUPS
               and worst["program"] <= med(bare, "program") + one_tick
               and worst["server"] <= med(bare, "server") + one_tick)
        print("%s: at most %.1f wake-ups/s (goal %d), program %.1f %% and X server %.1f %% "
              "(the bare window's %.1f and %.1f, one clock tick %.1f): %s"
              % (phase, worst["wakeups"], REST_WAKEUPS, worst["program"], worst["server"],
                 med(bare, "program"), med(bare, "server"), one_tick, verdict(met)))


def print_play(play, args):
    # A lost ball rests, and its timers sleep: such a round says nothing of the ball in play.
    lost = sum(1 for r in play["game"] if not r["in play"])
    play = dict(play, game=[r for r in play["game"] if r["in play"]])
    if not play["game"]:
        print("\nthe game lost its ball in every round in play")
        return
    print()
    print("In play, median of %d and %d rounds of %g s%s    game  reference"
          % (len(play["game"]), len(play["reference"]), args.play_seconds,
             ", %d computing processes beside" % args.busy if args.busy else ""))
    for label, key in [("CPU of the program, % of a core", "program"),
                       ("CPU of the X server, % of a core", "server"),
                       ("CPU of both", "both"), ("wake-ups per second", "wakeups"),
                       ("movement ticks per second", "ticks/s")]:
        print("%-44s %10.1f %10.1f" % (label, med(play["game"], key),
                                       med(play["reference"], key)))
    spreads = {kind: spread([gap for r in play[kind] for gap in r["gaps"]]) for kind in play}
    for key, label in [("median", "median"), ("p5", "5th percentile"),
                       ("p95", "95th percentile"), ("p99", "99th percentile"),
                       ("longest", "longest"), ("stdev", "standard deviation")]:
        print("%-44s %10.2f %10.2f" % ("interval between ticks, %s, ms" % label,
                                       spreads["game"][key], spreads["reference"][key]))
    ratio = med(play["game"], "both") / med(play["reference"], "both")
    print("CPU in play, game / reference: %.2f (at most %.2f): %s"
          % (ratio, PLAY_CPU_RATIO, verdict(ratio <= PLAY_CPU_RATIO)))
    print("rounds in play in which the game lost its ball, left out above: %d of %d"
          % (lost, lost + len(play["game"])))
    print("load average at the end: %s" % " ".join(open("/proc/loadavg").read().split()[:3]))


if __name__ == "__main__":
    sys.exit(main())
