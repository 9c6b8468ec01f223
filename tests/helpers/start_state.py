"""Where the rules put every shape when the game starts, as the runner prints it for `state`
(`printf 'state\\n' | brixotal-sim`): the sizes and places of the client area, the paddle, the ball
and the bricks, which the end-to-end tests therefore never hold themselves.

BRIXOTAL_STATE names a file holding that line. The build writes one from its own runner
(`build/tools/start-state.json`, which ctest passes on); scripts/windows/test.sh writes one from
the runner of the Windows build.
"""

import json
import os

_path = os.environ.get("BRIXOTAL_STATE")
if not _path:
    raise SystemExit("BRIXOTAL_STATE must name a file holding the runner's state line at the "
                     "start: printf 'state\\n' | brixotal-sim > FILE (a build has "
                     "build/tools/start-state.json)")
with open(_path, encoding="utf-8") as _line:
    STATE = json.loads(_line.readline())

# Every shape by its design name (docs/names.md), as left, top, width, height.
SHAPES = {name: tuple(value) for name, value in STATE.items() if name.startswith("Shape")}
CLIENT_SIZE = (STATE["ClientWidth"], STATE["ClientHeight"])
PADDLE = SHAPES["Shape22"]  # the paddle's body
BALL_SIZE = SHAPES["Shape2"][2]
BALL_START = (STATE["BallX"], STATE["BallY"])  # where the first tick puts the ball
BRICKS = [SHAPES["Shape%d" % number] for number in range(3, 21)]  # Shape3 to Shape20
