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

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb takes a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "$0: Xvfb did not start" >&2; exit 1; }

mkdir -m 700 "$work/runtime"
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
"$program" &
pids=("$!" "${pids[@]}")
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "${pids[0]}" | head -1)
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
