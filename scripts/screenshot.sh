#!/usr/bin/env bash
# Usage: scripts/screenshot.sh PROGRAM [OUTPUT.png]
#
# Takes a picture of the game's window as it stands right after start, from an already built
# program (this builds nothing). The program runs on a private Xvfb with no window manager, so the
# picture is the whole window without a title bar: 1239 x 685, the 1233 x 679 client area inside
# its 3-pixel inner border. OUTPUT defaults to docs/screenshot.png.
set -euo pipefail

program=${1:?usage: $0 PROGRAM [OUTPUT.png]}
output=${2:-docs/screenshot.png}
[ -x "$program" ] || { echo "$0: $program is not a program" >&2; exit 2; }

# A private X display of its own: the script runs itself again on it.
if [ -z "${BRIXOTAL_ON_DISPLAY:-}" ]; then
    . "$(dirname "$0")/project.sh"
    BRIXOTAL_ON_DISPLAY=1 exec /usr/bin/python3 -m helpers.xsession --size 1600x1000 "$0" "$@"
fi

work=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

"$program" &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
[ -n "$window" ] || { echo "$0: the program showed no window" >&2; exit 1; }

# The window is ready once two pictures in a row are the same: painted, and the first tick has put
# the ball at its start point.
previous=""
for i in $(seq 100); do
    import -window "$window" "png:$work/shot-$i.png"
    if [ -n "$previous" ] && cmp -s <(convert "$previous" rgb:-) <(convert "$work/shot-$i.png" rgb:-); then
        mkdir -p "$(dirname "$output")"
        cp "$work/shot-$i.png" "$output"
        echo "$output: $(identify -format '%w x %h' "$output")"
        exit 0
    fi
    previous="$work/shot-$i.png"
    sleep 0.1
done
echo "$0: the window did not settle" >&2
exit 1
