#!/usr/bin/env bash
# Builds the committed tree twice, as Debian's reprotest varies a build, and checks that each
# artefact comes out with the same bytes: two clones in folders of different names and depths,
# the second build started at least a minute after the first, under umask 0022 and 0002, two time
# zones a day apart and two locales. Where the sums differ, diffoscope says why.
# Usage: reproducible.sh deb|windows...   (deb: `make package`; windows: `make windows`)
# With BRIXOTAL_REPRODUCIBLE_OUT=<folder>, the artefacts are copied there once they agree.
# The builds use no compiler cache, so that an object built in one folder cannot stand in for the
# other's. Uncommitted changes are not built: commit first.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/project.sh"
kinds=("$@")
[[ ${#kinds[@]} -gt 0 ]] || { echo "usage: $0 deb|windows..." >&2; exit 2; }
commit=$(git -C "$root" rev-parse HEAD)
work=$(mktemp -d "${TMPDIR:-/tmp}/brixotal-reproducible.XXXXXX")
keep=${BRIXOTAL_KEEP_REPRODUCIBLE:-}
[[ -n $keep ]] || trap 'rm -rf "$work"' EXIT

# The artefacts each kind makes, relative to the source folder.
artefacts() {
    case $1 in
        deb) echo "$PACKAGE_BUILD/deb/$DEB" ;;
        windows) echo "$WINDOWS_BUILD/$WINDOWS_ZIP $WINDOWS_BUILD/$WINDOWS_SETUP" ;;
        *) echo "unknown kind: $1" >&2; return 2 ;;
    esac
}
targets=()
for kind in "${kinds[@]}"; do
    artefacts "$kind" > /dev/null
    targets+=("$([[ $kind == deb ]] && echo package || echo "$kind")")
done

# build <folder> <umask> <TZ> <locale>
build() {
    local src=$1
    mkdir -p "$(dirname "$src")"
    git clone -q --no-local --no-checkout "$root" "$src"
    git -C "$src" checkout -q --detach "$commit"
    echo "== building $commit in $src (umask $2, TZ=$3, LC_ALL=$4)"
    (
        umask "$2"
        cd "$src"
        env -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER -u SOURCE_DATE_EPOCH \
            TZ="$3" LC_ALL="$4" LANG="$4" \
            make --no-print-directory "${targets[@]}" > "$src.log" 2>&1
    ) || { tail -n 40 "$src.log"; echo "the build in $src failed; its log: $src.log" >&2; return 1; }
}

first=$work/a/brixotal
second=$work/bb/another/place/brixotal-$RANDOM
started=$(date +%s)
build "$first" 0022 UTC C.UTF-8
# The clock moves on at least a minute, so that any time stamp taken from it shows.
wait=$((started + 61 - $(date +%s)))
[[ $wait -le 0 ]] || sleep "$wait"
build "$second" 0002 Pacific/Kiritimati C

status=0
for kind in "${kinds[@]}"; do
    for pattern in $(artefacts "$kind"); do
        a=$(cd "$first" && ls $pattern)
        for file in "$first/$a" "$second/$a"; do
            [[ -f $file ]] || { echo "missing: $file" >&2; exit 1; }
        done
        one=$(sha256sum < "$first/$a" | cut -d' ' -f1)
        two=$(sha256sum < "$second/$a" | cut -d' ' -f1)
        echo "$one  $a (first build)"
        echo "$two  $a (second build)"
        if [[ $one != "$two" ]]; then
            echo "DIFFERS: $a" >&2
            status=1
            if command -v diffoscope > /dev/null; then
                diffoscope --no-progress --text - "$first/$a" "$second/$a" | head -n 200 || true
            fi
        fi
    done
done
[[ -z $keep ]] || echo "builds kept in $work"
[[ $status -eq 0 ]] || exit $status
echo "reproducible: ${kinds[*]}"
if [[ -n ${BRIXOTAL_REPRODUCIBLE_OUT:-} ]]; then
    for kind in "${kinds[@]}"; do
        for pattern in $(artefacts "$kind"); do
            (cd "$first" && cp $pattern "$BRIXOTAL_REPRODUCIBLE_OUT/")
        done
    done
fi
