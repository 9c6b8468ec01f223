"""Usage: matrix.py PROGRAM SCREENSHOT_FOLDER [DESKTOP...]

The game played through each desktop players use, each run for real and headless
(helpers.sessions), the checks of checks.py on each, each desktop in a process of its own. It
prints each check's result as it comes and then a table of desktop x check, each cell passed,
FAILED or "not driven" with the reason (report.py), and exits with 1 if any check failed. DESKTOP
names a class of helpers.sessions; all of its DESKTOPS by default.
"""

import json
import os
import subprocess
import sys
import traceback

import checks
import report
from helpers import sessions
from helpers.players import NativePlayer, Player

DESKTOP_TIMEOUT = 900  # seconds for one desktop's checks, its start and end included


def play_one(program, folder, name):
    """Plays through one desktop; returns check -> (status, detail)."""
    desktop_class = getattr(sessions, name)
    try:
        desktop = desktop_class()
        # The game installed for the session's user from its build tree, desktop entry and
        # icons included, as the package installs them.
        desktop.install_from = os.path.dirname(os.path.dirname(os.path.abspath(program)))
        with desktop:
            if desktop_class.XWAYLAND:
                player = Player(desktop, program)
            elif getattr(desktop, "input", None):
                player = NativePlayer(desktop, program)
            else:
                return checks.play_native(desktop, program, folder)
            return checks.play(desktop, player, folder)
    except Exception as fault:  # noqa: BLE001 - a desktop that does not start is not driven
        traceback.print_exc()
        return {c: ("not driven", "%s did not start: %s" % (desktop_class.NAME, fault))
                for c in checks.CHECKS}


def main():
    program, folder, *names = sys.argv[1:]
    if names[:1] == ["--one"]:
        print(json.dumps(play_one(program, folder, names[1])))
        return 0
    os.makedirs(folder, exist_ok=True)
    rows = []
    # Each desktop in a process of its own: python-xlib keeps the X extensions' event numbers of
    # the first server it met for every later one.
    for name in names or [c.__name__ for c in sessions.DESKTOPS]:
        desktop_name = getattr(sessions, name).NAME
        try:
            out = subprocess.run([sys.executable, __file__, program, folder, "--one", name],
                                 stdout=subprocess.PIPE, text=True, timeout=DESKTOP_TIMEOUT).stdout
            results = {k: tuple(v) for k, v in json.loads(out.splitlines()[-1]).items()}
        except subprocess.TimeoutExpired:
            results = {c: ("not driven", "hung: the whole desktop took over %d s"
                           % DESKTOP_TIMEOUT) for c in checks.CHECKS}
        except (ValueError, IndexError):
            results = {c: ("not driven", "the player ended without results")
                       for c in checks.CHECKS}
        rows.append((desktop_name, results))
        print("\n".join(report.lines(desktop_name, results)), flush=True)
    print()
    print(report.table(rows))
    return 1 if report.any_failed(rows) else 0


if __name__ == "__main__":
    sys.exit(main())
