"""Usage: measure.py GAME REFERENCE SIM [--rounds N] [--seconds S] [--keep DIR] [--nice N]
                  [--starts N] [--start-up-only] [--callgrind] [--window-manager COMMAND]

What the game's window costs while a ball is in play, beside REFERENCE, a bare Qt window of the
same client size that moves one ball among 18 standing bricks, with five buttons and a label.
Both run on one Xvfb of 1920 x 1080 with openbox, one at a time, in alternating order, for S
seconds a round, each round at the designed size and then maximised. Printed: CPU of the program
and of the X server (from /proc), movement ticks per second and the longest gap between ticks (from
BRIXOTAL_TICK_LOG), start-up from exec to the window mapped and to its content drawn (medians of N
starts of each, alternating, on the bare X server and again under openbox or another window
manager; with --callgrind also the instructions each program runs from exec to its request to map
the window and to the end of its first paint), and peak resident memory.

The content is drawn when the X server holds the first brick in its colour where the window's
background was drawn too, read from the screen: a window mapped before its content stands empty
until then, and the X server's first damage to it is only its background.

The game's ball is kept in play as a player would keep it: the rules are deterministic, so SIM
(brixotal-sim) plays the same game first with a perfect paddle, and the pointer is then moved, by
the clock, to where the paddle must be for each bounce, once between two bounces. The reference
gets the same pointer movements. A separate process that only sleeps 5 ms at a time notes when
the machine itself stalls, so that a gap between ticks that falls in such a stall is not put down
to the program.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X

from helpers import game_window as gw, sight, start_state
from helpers.waiting import TimedOut, wait_until
from helpers.xsession import FULL_HD as SCREEN, Display

TICK = 0.010  # s, the movement timer's interval
SETTLE = 0.5  # s between the launch and the start of a measurement
STARTS = 21
CLK_TCK = os.sysconf("SC_CLK_TCK")

# Targets on a two-core machine.
CPU_RATIO = 1.3
TICKS_PER_SECOND = (99, 101)
LONGEST_GAP_MS = 30
BACK_TO_BACK_MS = 2
MAXIMISED_CHANGE = 0.10
START_RATIO = 1.10
EXTRA_MEMORY_MIB = 15


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK  # utime, stime


def status(pid, field):
    with open("/proc/%d/status" % pid) as lines:
        for line in lines:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError("no %s for %d" % (field, pid))


def wakeups(pid):
    """How often the program's threads went to sleep and woke up again, all of them together."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, task)) as lines:
                total += next(int(line.split()[1]) for line in lines
                              if line.startswith("voluntary_ctxt_switches:"))
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total


def paddle_plan(sim, width, height, ticks, hard=False):
    """Where the paddle must stand for each bounce of a ball launched on Easy (or Hard), and by
    which tick to put it there: halfway between the bounce before and this one, which leaves the
    clock half a bounce's time of slack either way. The plan ends at a lost ball or a won level."""
    process = subprocess.Popen([sim], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def state(*commands):
        process.stdin.write("".join(c + "\n" for c in commands) + "state\n")
        process.stdin.flush()
        return json.loads(process.stdout.readline())

    game = state("client %d %d" % (width, height), "click Button1",
                 *(["radio 2"] if hard else []), "click Button8")
    plan, previous_bounce, falling = [], 0, False
    for tick in range(1, ticks + 1):
        game = state("tick", "win")
        if game["Lives"] < 3 or game["text"]["Visible"]:
            break  # a lost ball or a won level ends the ball's flight
        if falling and game["BallDY"] < 0 and game["BallY"] > sight.PADDLE_TOP - 200:
            left = sight.paddle_under(game["BallX"])
            left = min(max(left, 0), width - sight.PADDLE_WIDTH)
            plan.append(((previous_bounce + tick) // 2, left))
            previous_bounce = tick
        falling = game["BallDY"] > 0
        # The perfect paddle, centred under the ball on every tick.
        state("mouse %d" % sight.paddle_under(game["BallX"]))
    process.stdin.close()
    process.wait()
    return plan


def machine_times():
    """Busy and stolen time of all cores, and the total, in clock ticks since boot."""
    with open("/proc/stat") as stat:
        values = [int(v) for v in stat.readline().split()[1:]]
    idle = values[3] + values[4]
    steal = values[7] if len(values) > 7 else 0
    return sum(values[:8]) - idle - steal, steal, sum(values[:8])


class StallProbe:
    """A process of its own that sleeps 5 ms at a time and notes when it wakes up more than 30 ms
    late: then the whole machine stalled (other work, the host), not one program. A program's gap
    that overlaps one of these says nothing about the program."""

    CODE = ("import sys, time\n"
            "last = time.monotonic()\n"
            "while True:\n"
            "    time.sleep(0.005)\n"
            "    now = time.monotonic()\n"
            "    if now - last > %r:\n"
            "        print(last, now, flush=True)\n"
            "    last = now\n" % (LONGEST_GAP_MS / 1000))

    def __init__(self):
        self.stalls = []  # (from, to) in CLOCK_MONOTONIC seconds, as the tick logs
        self._process = None

    def start(self):
        self._process = subprocess.Popen([sys.executable, "-c", self.CODE],
                                         stdout=subprocess.PIPE, text=True)

    def finish(self):
        self._process.terminate()
        out = self._process.communicate()[0]
        self.stalls = [tuple(map(float, line.split())) for line in out.splitlines()]

    def overlaps(self, start, end):
        return any(a < end and start < b for a, b in self.stalls)


def read_ticks(path, start, end):
    with open(path) as log:
        ticks = [int(line) / 1e9 for line in log if line.strip()]
    return [t for t in ticks if start <= t <= end]


def ball_in_play(program):
    """Whether the ball is seen at two different places within a little more than half a second:
    a lost ball waits at the start point."""
    places = []

    def moved():
        place = sight.ball_place(program.client_image())
        if place is not None and place not in places[-1:]:
            places.append(place)
        return len(places) >= 2
    try:
        return wait_until(moved, timeout=0.6, what="the ball moving", every=0.03)
    except TimedOut:
        return False


class Bench:
    def __init__(self, display, programs, sim, seconds, keep=None, nice=0):
        self.display = display
        self.probe = StallProbe()
        self.nice = nice
        self.keep = keep  # a folder for each round's ticks and pointer movements, or None
        self.round = 0
        self.programs = programs  # kind -> path
        self.sim = sim
        self.seconds = seconds
        self.plans = {}  # maximised -> [(tick, paddle left)]
        self.sizes = {}  # maximised -> client width, height

    def start(self, kind, env=None, launcher=()):
        offset = gw.INNER_BORDER if kind == "game" else 0
        command = [*launcher, self.programs[kind]]
        if self.nice:
            command = ["nice", "-n", str(self.nice)] + command  # nice execs: the same process
        program = self.display.start(command, env=env, client_offset=offset)
        return program

    def close(self, program):
        self.display.request_close(program.window)
        code = program.wait_exit()
        if code != 0:
            raise RuntimeError("exit code %d: %s" % (code, program.errors()))

    def client_shift(self, kind):
        """How far a window manager puts the client area from its designed place: by its frame."""
        program = self.start(kind)
        program.wait_window()
        origin = program.client_origin()
        self.close(program)
        return tuple(o - (gw.INNER_BORDER + d) for o, d in zip(origin, gw.DESIGN_POSITION))

    def start_up(self, kind, launcher=(), shift=(0, 0)):
        """Seconds from exec until the window is mapped (the first MapNotify on the root window:
        the window's own or, under a window manager, the frame around it, which xfwm4 makes an
        override-redirect window) and until
        its content is drawn (a brick in its colour on the window's background, where the screen
        was black before). Under a window manager, `shift` is where its frame puts the client."""
        ox, oy = (gw.INNER_BORDER + at + by for at, by in zip(gw.DESIGN_POSITION, shift))
        left, top, width, height = start_state.SHAPES["Shape13"]  # the top row's first brick
        brick = (ox + left + width // 2, oy + top + height // 2)  # inside it, in both programs
        background = (ox + 300, oy + 300)
        x = self.display._x
        x.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        x.sync()
        while x.pending_events():
            x.next_event()  # left over from the program before
        program = self.start(kind, launcher=launcher)
        mapped = None

        def drawn():
            nonlocal mapped
            while x.pending_events():
                event = x.next_event()
                if event.type == X.MapNotify and mapped is None:
                    mapped = time.monotonic() - program.started
            if program.process.poll() is not None:
                raise RuntimeError("%s ended before it showed a window" % kind)
            seen = self.display.pixel(*background)
            return seen != (0, 0, 0) and self.display.pixel(*brick) not in ((0, 0, 0), seen)
        # Under callgrind a start takes minutes.
        wait_until(drawn, timeout=600, what="%s's window drawn" % kind, every=0.001)
        painted = time.monotonic() - program.started
        if mapped is None:
            raise RuntimeError("%s painted a window that was never mapped" % kind)
        program.wait_window()
        self.close(program)
        return mapped, painted

    def start_ups(self, count, shifts=None):
        """`count` start-ups of each program, alternating."""
        starts = {kind: [] for kind in self.programs}
        for i in range(count):
            for kind in (("game", "reference") if i % 2 == 0 else ("reference", "game")):
                starts[kind].append(self.start_up(kind, shift=(shifts or {}).get(kind, (0, 0))))
        return starts

    def instructions(self, kind):
        """Instructions the program runs, counted by callgrind, from exec to its request to map
        the window and to the end of its first paint (the first flush of its backing store)."""
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "callgrind.out")
            self.start_up(kind, ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                                 "--dump-before=xcb_map_window",
                                 "--dump-after=QBackingStore::flush*"])
            # Each dump holds the instructions since the one before.
            counts = []
            for part in (1, 2):
                with open("%s.%d" % (out, part)) as dump:
                    counts += [int(line.split()[1]) for line in dump if line.startswith("totals:")]
        if len(counts) != 2:
            raise RuntimeError("callgrind did not count %s to its map and first paint" % kind)
        return counts[0], counts[0] + counts[1]

    def maximise(self, program):
        subprocess.run(["wmctrl", "-i", "-r", hex(program.window), "-b",
                        "add,maximized_vert,maximized_horz"], env=self.display.env, check=True)
        wait_until(program.client_size, lambda size: size[0] >= SCREEN[0] - 20, timeout=10,
                   what="the window maximised", every=0.05)

    def prepare(self):
        """The client sizes, designed and maximised, and the paddle's plan for each."""
        program = self.start("game")
        program.wait_window()
        self.maximise(program)
        self.sizes = {False: gw.CLIENT_SIZE, True: program.client_size()}
        self.close(program)
        ticks = int((SETTLE + self.seconds + 2) / TICK)
        for maximised, (width, height) in self.sizes.items():
            self.plans[maximised] = paddle_plan(self.sim, width, height, ticks)

    def play(self, kind, maximised):
        with tempfile.NamedTemporaryFile(prefix="ticks-") as log:
            program = self.start(kind, env={"BRIXOTAL_TICK_LOG": log.name})
            try:
                program.wait_window()
                if maximised:
                    self.maximise(program)
                # The reference gets the same clicks and pointer movements as the game.
                program.click(*gw.START)
                if kind == "game":
                    wait_until(program.client_image, gw.panel_shown,
                               what="the difficulty panel appearing after Start")
                program.click(*gw.EASY)
                program.click(*gw.CONFIRM)
                launched = time.monotonic()
                time.sleep(SETTLE)

                moves = []
                begin = time.monotonic()
                cpu_begin = cpu_seconds(program.pid), cpu_seconds(self.display.server_pid)
                woken = wakeups(program.pid)
                for tick, left in self.plans[maximised]:
                    due = launched + tick * TICK
                    if due >= begin + self.seconds:
                        break
                    time.sleep(max(0.0, due - time.monotonic()))
                    program.move(left, gw.PADDLE_ROW)
                    moves.append(time.monotonic())
                time.sleep(max(0.0, begin + self.seconds - time.monotonic()))
                end = time.monotonic()
                cpu_end = cpu_seconds(program.pid), cpu_seconds(self.display.server_pid)
                woken = wakeups(program.pid) - woken

                result = {
                    "program": 100 * (cpu_end[0] - cpu_begin[0]) / (end - begin),
                    "server": 100 * (cpu_end[1] - cpu_begin[1]) / (end - begin),
                    "wakeups": woken / (end - begin),
                    "peak": status(program.pid, "VmHWM") / 1024,
                    "in play": ball_in_play(program) if kind == "game" else True,
                }
                self.close(program)
            finally:
                program.kill()
            ticks = read_ticks(log.name, begin, end)
        self.round += 1
        if self.keep:
            with open(os.path.join(self.keep, "%02d-%s-%s.json" % (
                    self.round, kind, "maximised" if maximised else "designed")), "w") as out:
                json.dump({"launched": launched, "begin": begin, "end": end, "ticks": ticks,
                           "moves": moves}, out)
        gaps = [(b - a) * 1000 for a, b in zip(ticks, ticks[1:])]
        result.update({
            "gaps": gaps,
            "both": result["program"] + result["server"],
            "ticks/s": len(ticks) / (end - begin),
            "longest gap": max(gaps),
            "longest gap at": ticks[gaps.index(max(gaps))] - launched,
            "usual gap": max(gap for gap in gaps if gap <= LONGEST_GAP_MS),
            "long gaps": [(gap, a, b) for gap, a, b in zip(gaps, ticks, ticks[1:])
                          if gap > LONGEST_GAP_MS],
            # Two ticks back to back: a tick stored up during a stall and run at once after it.
            "bursts": sum(1 for gap in gaps if gap < BACK_TO_BACK_MS),
        })
        return result


def median(results, key):
    return statistics.median(r[key] for r in results)


def print_start_up(starts, instructions):
    """The medians of the start-ups to the window mapped and to its content drawn, on the bare X
    server and under openbox, the instructions to the map request and to the first paint where
    callgrind counted them, and their ratios against the target."""
    rows = []
    for place, runs in starts.items():
        for i, moment in enumerate(("the window mapped", "its content drawn")):
            rows.append(("start-up to %s, %s" % (moment, place),
                         "ms (median of %d)" % len(runs["game"]),
                         *(1000 * statistics.median(s[i] for s in runs[kind])
                           for kind in ("game", "reference"))))
    for i, moment in enumerate(("the map request", "its first paint")):
        if instructions:
            rows.append(("instructions to %s" % moment, "millions",
                         *(instructions[kind][i] / 1e6 for kind in ("game", "reference"))))
    for name, unit, game, reference in rows:
        print("%-68s %10.1f %10.1f" % ("%s, %s" % (name, unit), game, reference))
    for name, _, game, reference in rows:
        print("%s, game / reference: %.2f (at most %.2f): %s"
              % (name, game / reference, START_RATIO, verdict(game / reference <= START_RATIO)))


def verdict(ok):
    return "met" if ok else "MISSED"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[1])
    parser.add_argument("game")
    parser.add_argument("reference")
    parser.add_argument("sim")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--keep", metavar="DIR",
                        help="write each round's tick times and pointer movements there")
    parser.add_argument("--starts", type=int, default=STARTS,
                        help="how many start-ups of each program to take the medians of")
    parser.add_argument("--start-up-only", action="store_true",
                        help="measure only the start-up of both programs")
    parser.add_argument("--callgrind", action="store_true",
                        help="also count each program's instructions to start up, under callgrind")
    parser.add_argument("--window-manager", default="openbox", metavar="COMMAND",
                        help="the window manager the start-ups are measured under after the bare "
                        "X server, and the rounds played under (\"xfwm4 --replace "
                        "--compositor=off\" for Xfce's: its compositor draws into a window of its "
                        "own, where the screen read here shows nothing)")
    parser.add_argument("--nice", type=int, default=0,
                        help="run both programs at this niceness (below 0 needs root), to tell "
                        "long gaps caused by other work on the machine from the program's own")
    args = parser.parse_args()
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
    programs = {"game": args.game, "reference": args.reference}

    with Display(*SCREEN) as display:
        bench = Bench(display, programs, args.sim, args.seconds, args.keep, args.nice)
        instructions = {kind: bench.instructions(kind) for kind in programs} \
            if args.callgrind else {}
        starts = {"bare X server": bench.start_ups(args.starts)}
        manager = args.window_manager.split()
        display.start_window_manager(manager, name=manager[0])
        starts["under " + manager[0]] = bench.start_ups(args.starts, {
            kind: bench.client_shift(kind) for kind in programs})
        if args.start_up_only:
            print_start_up(starts, instructions)
            return 0

        bench.prepare()
        machine_begin = machine_times()
        bench.probe.start()
        print("client sizes: %s designed, %s maximised; the plans have %d and %d bounces"
              % (bench.sizes[False], bench.sizes[True], len(bench.plans[False]),
                 len(bench.plans[True])), flush=True)
        runs = {(kind, size): [] for kind in programs for size in ("designed", "maximised")}
        for i in range(args.rounds):
            for size in ("designed", "maximised"):
                order = ("game", "reference") if i % 2 == 0 else ("reference", "game")
                for kind in order:
                    result = bench.play(kind, size == "maximised")
                    runs[(kind, size)].append(result)
                    print("round %d, %s, %s: program %.1f %%, X server %.1f %%, %.2f ticks/s, "
                          "longest gap %.1f ms (%.1f s after the launch), peak %.1f MiB%s"
                          % (i + 1, size, kind, result["program"], result["server"],
                             result["ticks/s"], result["longest gap"], result["longest gap at"],
                             result["peak"],
                             "" if result["in play"] else ", BALL LOST"), flush=True)

        machine_end = machine_times()
        bench.probe.finish()
        stalls = bench.probe.stalls
    for result in (r for results in runs.values() for r in results):
        # The longest gap while the machine itself ran on.
        result["own gap"] = max([result["usual gap"]] + [
            gap for gap, a, b in result["long gaps"] if not bench.probe.overlaps(a, b)])

    busy, steal, total = (b - a for a, b in zip(machine_begin, machine_end))
    print()
    print("%-44s %10s %10s" % ("median of %d rounds of %g s" % (args.rounds, args.seconds),
                               "game", "reference"))
    for size in ("designed", "maximised"):
        game, reference = runs[("game", size)], runs[("reference", size)]
        for label, key, form in [("CPU of the program, % of a core", "program", "%10.1f"),
                                 ("CPU of the X server, % of a core", "server", "%10.1f"),
                                 ("CPU of both", "both", "%10.1f"),
                                 ("times the program woke up per second", "wakeups", "%10.0f"),
                                 ("movement ticks per second", "ticks/s", "%10.2f"),
                                 ("longest gap between ticks, ms", "longest gap", "%10.1f"),
                                 ("... not in a stall of the machine, ms", "own gap", "%10.1f"),
                                 ("ticks run back to back (< 2 ms apart)", "bursts", "%10d"),
                                 ("peak resident memory, MiB", "peak", "%10.1f")]:
            values = [median(game, key), median(reference, key)]
            if key == "bursts":
                values = [sum(r[key] for r in game), sum(r[key] for r in reference)]
            print("%-44s" % ("%s (%s)" % (label, size)) + (form * 2) % tuple(values))
    print_start_up(starts, instructions)

    designed = runs[("game", "designed")]
    maximised = runs[("game", "maximised")]
    cpu_ratio = median(designed, "both") / median(runs[("reference", "designed")], "both")
    cpu_ratio_max = median(maximised, "both") / median(runs[("reference", "maximised")], "both")
    change = median(maximised, "both") / median(designed, "both") - 1
    all_game = designed + maximised
    rate_low = min(r["ticks/s"] for r in all_game)
    rate_high = max(r["ticks/s"] for r in all_game)
    longest = max(r["longest gap"] for r in all_game)
    own = max(r["own gap"] for r in all_game)
    bursts = sum(r["bursts"] for r in all_game)
    extra_memory = median(designed, "peak") - median(runs[("reference", "designed")], "peak")
    lost = sum(1 for r in all_game if not r["in play"])
    print()
    print("CPU, game / reference: %.2f designed, %.2f maximised (at most %.1f): %s"
          % (cpu_ratio, cpu_ratio_max, CPU_RATIO,
             verdict(max(cpu_ratio, cpu_ratio_max) <= CPU_RATIO)))
    print("ticks per second %.2f to %.2f (%d to %d): %s" % (
        rate_low, rate_high, *TICKS_PER_SECOND,
        verdict(TICKS_PER_SECOND[0] <= rate_low and rate_high <= TICKS_PER_SECOND[1])))
    print("longest gap %.1f ms, %.1f ms outside the machine's own stalls (at most %d), %d ticks "
          "run back to back: %s" % (longest, own, LONGEST_GAP_MS, bursts,
                                    verdict(own <= LONGEST_GAP_MS and bursts == 0)))
    print("the machine itself stalled %d times, longest %.0f ms (a process sleeping 5 ms at a time)"
          % (len(stalls), max((b - a) * 1000 for a, b in stalls) if stalls else 0))
    print("CPU maximised against designed size: %+.1f %% (within %d %%): %s"
          % (100 * change, 100 * MAXIMISED_CHANGE, verdict(abs(change) <= MAXIMISED_CHANGE)))
    print("peak resident memory, game - reference: %+.1f MiB (at most %d): %s"
          % (extra_memory, EXTRA_MEMORY_MIB, verdict(extra_memory <= EXTRA_MEMORY_MIB)))
    print("rounds in which the game lost its ball: %d of %d" % (lost, len(all_game)))
    print("the machine during the rounds: %.0f %% of all cores busy, %.1f %% stolen by the host; "
          "load average at the end %s" % (100 * busy / total, 100 * steal / total,
                                           " ".join(open("/proc/loadavg").read().split()[:3])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
