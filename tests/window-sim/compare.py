#!/usr/bin/env python3
"""brixotal-window-sim against brixotal-sim as processes, on the same input.

  compare.py SIM WINDOW scenario FILE [--trace]
      the window gives the runner's bytes on a script: standard output, exit code, and the
      message on standard error but for the program's name;
  compare.py SIM WINDOW stops
      bad lines stop both alike; the commands that the window cannot play as the runner does stop
      it with exit code 3 and the line's number, while the runner plays them.
"""
import subprocess
import sys

# Each runner error must come out of the window in the same words.
BAD_LINES = {
    "unknown word after a state": "tick\nstate\njump\ntick\n",
    "a number beyond 32 bits": "mouse 2147483648\n",
    "a client size below 1": "client 0 5\n",
    "too many words": "click Button1 twice\n",
}

# The window's stops: (input, the line it stops at, words of the reason).
STOPS = {
    "a button beyond a small client area": ("client 300 200\nclick Button1\n", 2, "outside the client area"),
    "a radio button beyond a small client area": (
        "click Button1\nclient 700 400\nradio 2\n", 3, "outside the client area"),
    "a pointer far left of the screen": ("mouse -40000\n", 1, "16 bits"),
    "a pointer far right of the screen": ("tick\nmouse 2147483647\n", 2, "16 bits"),
    "a client area larger than the offscreen window holds": ("client 8193 679\n", 1, "at most"),
}


def run(program, text, options=()):
    done = subprocess.run([program, *options], input=text.encode(), capture_output=True, timeout=120)
    return done.stdout, done.stderr.decode(errors="replace"), done.returncode


def same_run(sim, window, text, options=()):
    """Why the two runs differ, or None."""
    out, err, code = run(sim, text, options)
    w_out, w_err, w_code = run(window, text, options)
    if w_out != out:
        a, b = out.splitlines(), w_out.splitlines()
        at = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
        return f"output line {at + 1} differs:\n  sim:    {a[at:at + 1]}\n  window: {b[at:at + 1]}"
    if (w_code, w_err.replace("brixotal-window-sim:", "brixotal-sim:")) != (code, err):
        return f"exit {code} {err!r} in the runner, exit {w_code} {w_err!r} in the window"
    return None


def scenario(sim, window, path, options):
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    return [why for why in [same_run(sim, window, text, options)] if why]


def stops(sim, window):
    failures = []
    for name, text in BAD_LINES.items():
        for options in ((), ("--trace",)):
            if why := same_run(sim, window, text, options):
                failures.append(f"{name} {options}: {why}")
    for name, (text, line, reason) in STOPS.items():
        _, err, code = run(sim, text)
        if code != 0:
            failures.append(f"{name}: the runner stopped: {err}")
        out, err, code = run(window, text, ("--trace",))
        played = line - 1
        if code != 3 or f"line {line}: " not in err or reason not in err:
            failures.append(f"{name}: expected exit 3 at line {line} ({reason}), got {code}: {err}")
        elif len(out.splitlines()) != played:
            failures.append(f"{name}: {len(out.splitlines())} state lines before the stop, not {played}")
    return failures


def main(argv):
    sim, window, mode, *rest = argv[1:]
    if mode == "scenario":
        failures = scenario(sim, window, rest[0], rest[1:])
    else:
        failures = stops(sim, window)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
