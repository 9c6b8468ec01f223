#!/usr/bin/env bash
# `make test` once the normal tree is configured: builds and tests the normal tree ($BUILD) and the
# sanitizer tree ($SAN_BUILD, configured and built by `make san-build`) side by side; the folders
# come from scripts/project.sh unless the caller names them. The sanitizer tree builds at the
# lowest priority, so it takes the cores whenever the normal tree's build or tests leave them idle
# (the end-to-end tests mostly wait on an X server) and never slows them down. Its configure and
# build output goes to a log, shown when that fails. Both trees' tests run even when the first
# fails; the exit code is 0 only when everything passed.
set -uo pipefail

. "$(dirname "$0")/project.sh" || exit 1
: "${JOBS:=2}" "${MAKE:=make}"
# One test more than the cores: the minute-long end-to-end soak mostly waits on its X server.
: "${CTEST_JOBS:=$((JOBS + 1))}"
mkdir -p "$SAN_BUILD"
log=$SAN_BUILD/build.log

# Job control puts the background build in a process group of its own, so that an interrupt can
# stop all of it, but leaves it in this session: a new session (setsid) would be a scheduling group
# of its own too, which Linux shares the cores with equally whatever its priority.
set -m
nice -n 19 $MAKE --no-print-directory san-build SAN_BUILD="$SAN_BUILD" JOBS="$JOBS" > "$log" 2>&1 &
san=$!
set +m
trap 'kill -- -$san 2> /dev/null' EXIT

status=0
cmake --build "$BUILD" -j "$JOBS" \
    && ctest --test-dir "$BUILD" --output-on-failure -j "$CTEST_JOBS" \
    || status=1

echo "Waiting for the sanitizer build ($log)"
if ! wait "$san"; then
    tail -n 100 "$log"
    echo "The sanitizer build failed; its whole output is in $log"
    exit 1
fi
trap - EXIT
ctest --test-dir "$SAN_BUILD" --output-on-failure -j "$CTEST_JOBS" || status=1
exit $status
