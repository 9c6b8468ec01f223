#!/usr/bin/env bash
# The package on a real system: apt installs it with what it depends on, the desktop entry's
# command starts the installed game and its window appears, the installed game ignores Qt's
# options and writes no file, and both removing and purging leave none of its files or folders
# behind. It installs software on this machine, so it runs only when
# BRIXOTAL_SYSTEM_TESTS=1 (CI sets it) and otherwise reports itself skipped (exit 77).
# Usage: system-test.sh <folder holding the one .deb>
set -euo pipefail

if [ "${BRIXOTAL_SYSTEM_TESTS:-}" != 1 ]; then
    echo "skipped: set BRIXOTAL_SYSTEM_TESTS=1 to install and remove the package on this machine"
    exit 77
fi

shopt -s nullglob
debs=("$1"/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
    echo "expected one .deb in $1, found ${#debs[@]}" >&2
    exit 1
fi
deb=$(realpath "${debs[0]}")
package=$(dpkg-deb --field "$deb" Package)

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

if dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qv '^not-installed$'; then
    echo "$package is already on this machine; remove it before running this test" >&2
    exit 1
fi
trap '"${sudo[@]}" apt-get purge -y -q "$package" >/dev/null 2>&1 || true' EXIT

"${sudo[@]}" apt-get install -y -q "$deb" >/dev/null
mapfile -t paths < <(dpkg-query -L "$package" | grep -v '^/\.$')
echo "installed ${#paths[@]} paths"

# Start it as a launcher would: the entry's command, found through a desktop session's PATH.
entry=$(dpkg-query -L "$package" | grep '^/usr/share/applications/.*\.desktop$')
command=$(sed -n 's/^Exec=//p' "$entry")
PATH=$PATH:/usr/local/games:/usr/games \
    /usr/bin/python3 -m helpers.xsession bash -c '
        '"$command"' & game=$!
        found=0
        timeout 30 xdotool search --sync --onlyvisible --name "^Brixotal$" >/dev/null || found=$?
        kill "$game"
        wait "$game" || true
        exit "$found"' || { echo "the installed game showed no window named Brixotal" >&2; exit 1; }
echo "the installed game showed its window"

# The installed game takes no command line and writes no file.
program=$(PATH=$PATH:/usr/local/games:/usr/games command -v "${command%% *}")
dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/../e2e/no_command_line.py" "$program" \
    || { echo "the installed game took a Qt option or wrote a file" >&2; exit 1; }
echo "the installed game ignored Qt's options and wrote nothing"

# A path is left behind if it is a file, or an empty folder that no other package owns; folders
# that still hold other packages' files stay, as they should.
left_behind() {
    local left=0 path
    for path in "${paths[@]}"; do
        if [ -e "$path" ] || [ -L "$path" ]; then
            if [ -d "$path" ] && [ ! -L "$path" ]; then
                if [ -n "$(ls -A "$path")" ] || dpkg-query -S "$path" >/dev/null 2>&1; then
                    continue
                fi
            fi
            echo "left behind after $1: $path" >&2
            left=1
        fi
    done
    return $left
}

"${sudo[@]}" apt-get remove -y -q "$package" >/dev/null
left_behind remove

# Purge straight from installed, as a user who purges does.
"${sudo[@]}" apt-get install -y -q "$deb" >/dev/null
"${sudo[@]}" apt-get purge -y -q "$package" >/dev/null
left_behind purge
if dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qv '^not-installed$'; then
    echo "dpkg still knows $package after purge" >&2
    exit 1
fi
echo "remove and purge left nothing behind"
