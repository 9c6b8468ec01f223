#!/usr/bin/python3
"""Writes a scenario of whole games under scenarios/ by playing it through the runner itself.

    export PYTHONPATH=tests  # the test helpers
    export BRIXOTAL_STATE=build/tools/start-state.json   # the paddle's and the ball's sizes
    tests/sim/make-scenario.py build/tools/brixotal-sim level-won > tests/sim/scenarios/level-won.txt
    tests/sim/make-scenario.py build/tools/brixotal-sim ball-caught > \\
        tests/sim/scenarios/ball-caught-above-top.txt

The ball's path is fixed by the rules (the paddle only sends it back up), so a player is a rule
for the paddle: it goes under a ball falling in the lower part of the field. Run this again after
a change of the rules that moves the ball. Runs of ticks are written as one counted tick, and a win
check only where it changed the state: those left out changed nothing, so the script gives the
same states at the same points as the game played.
"""
import json
import subprocess
import sys

from helpers import sight


class Player:
    def __init__(self, runner):
        self.runner = subprocess.Popen([runner, "--trace"], stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, text=True)
        self.script = []
        self.state = self.give("state")
        self.script.clear()

    def give(self, command):
        self.runner.stdin.write(command + "\n")
        self.runner.stdin.flush()
        state = json.loads(self.runner.stdout.readline())
        if command != "win" or state != self.state:
            self.script.append(command)
        self.state = state
        return state

    def under_ball(self):
        """The paddle's column under a ball falling in the lower part of the field, or None."""
        if self.state["BallDY"] > 0 and self.state["BallY"] > 300:
            return sight.paddle_under(self.state["BallX"])
        return None

    def written(self):
        """The script, runs of ticks folded into one counted tick."""
        self.runner.stdin.close()
        self.runner.wait()
        lines, ticks = [], 0
        for command in self.script + [""]:
            if command == "tick":
                ticks += 1
                continue
            if ticks:
                lines.append("tick" if ticks == 1 else "tick %d" % ticks)
                ticks = 0
            lines.append(command)
        return "\n".join(lines).rstrip("\n")


def level_won(player):
    """The first level won on Hard: the paddle follows the falling ball until the eighteenth brick
    is down."""
    player.give("click Button1")
    player.give("radio 2")
    player.give("click Button8")
    paddle = player.state["Shape1"][0]
    while player.state["Score"] < 18:
        # Moving only in the lower part keeps the ball from meeting the line from the side.
        under = player.under_ball()
        if under is not None and abs(under - paddle) > 30:
            paddle = player.give("mouse %d" % under)["Shape1"][0]
        player.give("tick")
        if player.state["Button4"]["Enabled"]:
            sys.exit("the ball was lost; the paddle rule needs a look")
    return [
        "# The last brick is down; the ticks go on until the win check's timer comes.",
        "tick 2",
        "state",
        "win",
        "state",
        "# Won: the outcome repeats on every win-check tick and changes nothing.",
        "tick",
        "win",
        "state",
        "# Next level draws the bricks' new places and stops the win check, which would otherwise",
        "# find the score still a multiple of 18; Relaunch sends the ball up again.",
        "click Button1",
        "win",
        "state",
        "click Button4",
        "state",
    ]


def ball_caught(player):
    """On Hard the paddle follows the falling ball, a win check after every tick, and lets the
    third and the twenty-second falls go; >> relaunches a lost ball and Next level is taken. The
    game goes on until the ball is above the top edge."""
    player.give("click Button1")
    player.give("radio 2")
    player.give("click Button8")
    paddle, falls, letting_go = player.state["Shape1"][0], 0, False
    while True:
        under = player.under_ball()
        if under is not None and not letting_go and abs(under - paddle) > 30:
            letting_go = falls in (3, 22)
            paddle = -1000 if letting_go else under
            player.give("mouse %d" % paddle)
        rising = player.state["BallDY"] <= 0
        before = player.script[:]
        player.give("tick")
        if player.state["BallY"] < 0 and player.state["BallDY"] < 0:
            break
        falls += 1 if rising and player.state["BallDY"] > 0 else 0
        player.give("win")
        if player.state["Button4"]["Enabled"]:
            letting_go = False
            player.give("click Button4")
        elif player.state["Button1"]["Enabled"] and player.state["Button1"]["Caption"] != "Старт":
            player.give("click Button1")
    # The ball bounced off the left edge near the top, and this tick caught it.
    player.script = before + ["state", "tick", "state"]
    for _ in range(200):
        player.give("win")
        player.give("tick")
    return ["# 200 ticks on, the ball is still caught.", "state"]


header = {
    "level-won": [
        "# The first level won on Hard, written by tests/sim/make-scenario.py: the paddle follows",
        "# the falling ball until the eighteenth brick is down.",
    ],
    "ball-caught": [
        "# A ball caught above the top edge, on Hard in the second level, written by",
        "# tests/sim/make-scenario.py: the paddle follows the falling ball and lets the third and",
        "# the twenty-second falls go. Near the top-left corner the left edge turns a step of -12",
        "# into 14 (a draw of 2); the next tick takes the ball above the top edge, where the speed",
        "# limit sets the steps to 7 and 9 and the top edge turns the 9 back up. From then on the",
        "# top edge turns the ball on every tick and it never comes back into the field.",
    ],
}
play = {"level-won": level_won, "ball-caught": ball_caught}

player = Player(sys.argv[1])
ending = play[sys.argv[2]](player)
print("\n".join(header[sys.argv[2]] + [player.written()] + ending))
