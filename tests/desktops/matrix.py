"""Usage: matrix.py PROGRAM SCREENSHOT_FOLDER [DESKTOP...]

The game played through each desktop players use, each run for real and headless
(helpers.sessions), the checks of checks.py on each; then through the desktops with two outputs
(helpers.outputs), the screen changes of screens.py, several rows on one session. Each desktop runs
in a process of its own. It prints each check's result as it comes and then a table of row x check
for each, each cell passed, FAILED or "not driven" with the reason (report.py), and exits with 1 if
any check failed. DESKTOP names a class of helpers.sessions or helpers.outputs; all of sessions'
DESKTOPS and of the rows of screens.py by default.
"""

import json
import os
import subprocess
import sys
import traceback

import checks
import report
import screens
from helpers import sessions
from helpers.players import player_for

DESKTOP_TIMEOUT = 900  # seconds for one desktop's checks, its start and end included


def play_one(program, folder, name):
    """Plays through one desktop; returns row -> check -> (status, detail)."""
    if name in screens.ROWS:
        return play_screens(program, folder, name)
    desktop_class = getattr(sessions, name)
    return {desktop_class.NAME: play_checks(desktop_class, program, folder)}


def play_screens(program, folder, name):
    desktop_class = screens.desktop_class(name)
    try:
        with desktop_class() as desktop:
            return screens.play(desktop, program, screens.ROWS[name], folder)
    except Exception as fault:  # noqa: BLE001 - a desktop that does not start is not driven
        traceback.print_exc()
        return {"%s, %s" % (desktop_class.row_name(layout), game.NAME): {
            c: ("not driven", "%s did not start: %s" % (desktop_class.NAME, fault))
            for c in screens.COLUMNS} for layout, game in screens.ROWS[name]}


def play_checks(desktop_class, program, folder):
    """Plays the checks of checks.py through one desktop; returns check -> (status, detail)."""
    desktop = desktop_class()
    # The game installed for the session's user from its build tree, desktop entry and icons
    # included, as the package installs them.
    desktop.install_from = os.path.dirname(os.path.dirname(os.path.abspath(program)))
    try:
        desktop.__enter__()
    except Exception as fault:  # noqa: BLE001 - a desktop that does not start is not driven
        traceback.print_exc()
        return {c: ("not driven", "%s did not start: %s" % (desktop_class.NAME, fault))
                for c in checks.CHECKS}
    try:
        try:
            player = player_for(desktop, program)
        except Exception as fault:  # noqa: BLE001 - a game never seen fails every check
            traceback.print_exc()
            return {c: ("FAILED", "the game was not seen: %s" % fault) for c in checks.CHECKS}
        return checks.play(desktop, player, folder)
    finally:
        desktop.__exit__(None, None, None)


def main():
    program, folder, *names = sys.argv[1:]
    if not sessions.KWinWayland.FAKE_INPUT:
        sys.exit("BRIXOTAL_FAKE_INPUT must name brixotal-fake-input, which gives KWin on Wayland a "
                 "player's pointer (scripts/desktops/test.sh builds it)")
    if names[:1] == ["--one"]:
        print(json.dumps(play_one(program, folder, names[1])))
        return 0
    os.makedirs(folder, exist_ok=True)
    tables = []
    for columns, known in (
            (checks.CHECKS, [c.__name__ for c in sessions.DESKTOPS]),
            (screens.COLUMNS, list(screens.ROWS))):
        rows = []
        for name in [n for n in names if n in known] if names else known:
            for row, results in play_apart(program, folder, name, columns).items():
                rows.append((row, results))
                print("\n".join(report.lines(row, results, columns)), flush=True)
        if rows:
            tables.append((rows, columns))
    for rows, columns in tables:
        print()
        print(report.table(rows, columns))
    return 1 if any(report.any_failed(rows) for rows, _ in tables) else 0


def play_apart(program, folder, name, columns):
    """Plays through one desktop in a process of its own: python-xlib keeps the X extensions'
    event numbers of the first server it met for every later one."""
    try:
        out = subprocess.run([sys.executable, __file__, program, folder, "--one", name],
                             stdout=subprocess.PIPE, text=True, timeout=DESKTOP_TIMEOUT).stdout
        return {row: {k: tuple(v) for k, v in results.items()}
                for row, results in json.loads(out.splitlines()[-1]).items()}
    except subprocess.TimeoutExpired:
        why = "hung: the whole desktop took over %d s" % DESKTOP_TIMEOUT
        return {name: {c: ("not driven", why) for c in columns}}
    except (ValueError, IndexError):
        return {name: {c: ("FAILED", "the player ended without results") for c in columns}}


if __name__ == "__main__":
    sys.exit(main())
