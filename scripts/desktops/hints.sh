#!/usr/bin/env bash
# `make desktops-hints`: what each window manager does with each way a window can ask not to be
# resized by dragging (bench/desktops/resize_hints.py), printed as table rows; docs/desktops.md
# keeps the figures. A measurement, not a test: nothing fails on what it finds. The probe window
# takes the game's size from the runner's state line at the start. DESKTOPS names the desktops
# (class names of tests/helpers/sessions.py); the X11 ones by default.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../project.sh"
build=${1:-$BUILD}

"$here/install-deps.sh"
cmake --build "$build" -j "${JOBS:-2}" --target brixotal_start_state
BRIXOTAL_STATE="$project_root/$build/tools/start-state.json" exec /usr/bin/python3 \
    "$project_root/bench/desktops/resize_hints.py" "${@:2}"
