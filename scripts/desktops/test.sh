#!/usr/bin/env bash
# `make desktops-test`: the game played through GNOME (gnome-shell on X11, and on Wayland with the
# game on XWayland and natively), KDE's KWin (X11, and Wayland with the game on XWayland and
# natively) and Xfce (xfwm4 with its panel), each started headless (tests/desktops/matrix.py).
# Not part of `make test`: the desktops are large to install and slow to start. Screenshots land in
# BUILD/desktops; any check that fails fails the run, and what could not be driven here is named
# in the table.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../project.sh"
root=$project_root
build=${1:-$BUILD}

"$here/install-deps.sh"

# The game with what installs beside it (the session installs it as a package would), and the
# runner's picture of the game's start that the window's checks read.
cmake --build "$build" -j "${JOBS:-2}" --target brixotal brixotal_gzipped brixotal_start_state
BRIXOTAL_STATE="$root/$build/tools/start-state.json" exec /usr/bin/python3 \
    "$root/tests/desktops/matrix.py" "$root/$build/app/brixotal" "$root/$build/desktops" "${@:2}"
