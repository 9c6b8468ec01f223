#!/usr/bin/env bash
# `make desktops-hints`: what each window manager does with each way a window can ask not to be
# resized by dragging (bench/desktops/resize_hints.py), printed as table rows; docs/desktops.md
# keeps the figures. A measurement, not a test: nothing fails on what it finds. DESKTOPS names the
# desktops (class names of tests/helpers/sessions.py); the X11 ones by default.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../project.sh"

"$here/install-deps.sh"
exec /usr/bin/python3 "$project_root/bench/desktops/resize_hints.py" "$@"
