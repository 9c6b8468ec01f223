#!/usr/bin/env bash
# `make windows-test`: the Windows build under Wine (Debian's wine64) on Xvfb. The rules' and the
# runner's GoogleTest suites, cross-built, the game itself from the folder `make windows` zipped
# (tests/e2e/wine.py), and its installer's round trip (tests/e2e/installer.py); then two builds of
# the last commit, which must give the same zip and installer (scripts/reproducible.sh). Not part
# of `make test`: it needs the Windows toolchain and Qt.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/scripts/project.sh"
build=$(mkdir -p "${1:-$WINDOWS_BUILD}" && cd "${1:-$WINDOWS_BUILD}" && pwd)
tests=$build-tests
jobs=${JOBS:-2}
mingw=x86_64-w64-mingw32

"$here/install-deps.sh"

# The suites need no Qt.
mkdir -p "$tests"
(cd "$root" && cmake --preset build-windows-tests -B "$tests") > "$tests/configure.log" \
    || { cat "$tests/configure.log"; exit 1; }
cmake --build "$tests" -j "$jobs" --target brixotal_game_tests brixotal_sim_tests brixotal-sim

# One Wine prefix for the build, made once; no Mono or Gecko, which nothing here needs.
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[[ -f $WINEPREFIX/system.reg ]] || wineboot --init > /dev/null 2>&1
# The suites find the MinGW runtime where Debian keeps it.
runtime=$(dirname "$(ls /usr/lib/gcc/$mingw/*-posix/libstdc++-6.dll | head -n 1)")
export WINEPATH="Z:${runtime//\//\\};Z:\\usr\\$mingw\\lib"

status=0
for suite in tests/game/brixotal_game_tests tests/sim/brixotal_sim_tests; do
    echo "== $suite.exe under Wine"
    (cd "$tests/$(dirname "$suite")" && wine "./$(basename "$suite").exe" --gtest_brief=1) \
        || status=1
done
# Where the rules put every shape, from the runner of the same sources, for the game's window to be
# checked against (tests/helpers/start_state.py).
export BRIXOTAL_STATE=$tests/start-state.json
printf 'state\n' | wine "$tests/tools/brixotal-sim.exe" > "$BRIXOTAL_STATE"
unset WINEPATH

# The game as a player gets it: the folder that went into the zip.
program=$build/stage/$FOLDER/brixotal.exe
echo "== $program under Wine on Xvfb"
dbus-run-session -- /usr/bin/python3 "$root/tests/e2e/wine.py" "$program" -v || status=1

# The installer in a Wine prefix of its own: install, play, uninstall.
setup=$build/$WINDOWS_SETUP
echo "== $setup under Wine on Xvfb"
dbus-run-session -- /usr/bin/python3 "$root/tests/e2e/installer.py" \
    "$setup" "$build/$WINDOWS_ZIP" -v || status=1

# The zip and the installer, built twice from the last commit, have the same bytes.
echo "== the zip and the installer built twice"
"$root/scripts/reproducible.sh" windows || status=1
exit $status
