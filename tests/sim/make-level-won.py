#!/usr/bin/python3
"""Writes scenarios/level-won.txt: a first level played to its end on Hard.

The ball's path is fixed by the rules (the paddle only sends it back up), so this plays the game
through the runner itself, keeping the paddle under the falling ball, and writes down every command
it gave. Run it again after a change of the rules that moves the ball:

    tests/sim/make-level-won.py build/tools/brixotal-sim > tests/sim/scenarios/level-won.txt
"""
import json
import subprocess
import sys

runner = subprocess.Popen([sys.argv[1], "--trace"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                          text=True)
script = []


def give(command):
    script.append(command)
    runner.stdin.write(command + "\n")
    runner.stdin.flush()
    return json.loads(runner.stdout.readline())


script.append("# The first level won on Hard, written by tests/sim/make-level-won.py: the paddle")
script.append("# follows the falling ball until the eighteenth brick is down.")
give("click Button1")
give("radio 2")
state = give("click Button8")
paddle = state["Shape1"][0]
while state["Score"] < 18:
    # Only a falling ball in the lower part of the field needs the paddle; moving it early keeps
    # the ball from meeting the line from the side.
    if state["BallDY"] > 0 and state["BallY"] > 300:
        under = state["BallX"] + 16 - 56
        if abs(under - paddle) > 30:
            state = give("mouse %d" % under)
            paddle = state["Shape1"][0]
    state = give("tick")
    if state["Button4"]["Enabled"]:
        sys.exit("the ball was lost; the paddle rule needs a look")
runner.stdin.close()
runner.wait()

script += [
    "# The last brick is down; the ticks go on until the win check's timer comes.",
    "tick",
    "tick",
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
print("\n".join(script))
