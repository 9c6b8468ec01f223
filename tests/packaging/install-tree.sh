#!/usr/bin/env bash
# `cmake --install` under an unusual prefix puts everything where desktops look for it, relative
# to that prefix: the program, the launcher entry with its icon at every size and the scalable one,
# the AppStream metadata that names them, the compressed manual page, copyright and changelog.
# Usage: install-tree.sh <build folder> <app id> <folder of the program under the prefix> <icon size>...
set -euo pipefail
build=$1 id=$2 bindir=$3
shift 3
sizes=("$@")
prefix=/opt/brixotal-test
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT

DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >/dev/null
root=$dest$prefix

missing=0
expect() {
    if [ ! -f "$root/$1" ]; then
        echo "missing: $prefix/$1" >&2
        missing=1
    fi
}
expect "$bindir/brixotal"
expect "share/applications/$id.desktop"
expect "share/metainfo/$id.metainfo.xml"
for size in "${sizes[@]}"; do
    expect "share/icons/hicolor/${size}x${size}/apps/$id.png"
done
expect "share/icons/hicolor/scalable/apps/$id.svg"
expect share/man/man6/brixotal.6.gz
expect share/doc/brixotal/copyright
expect share/doc/brixotal/changelog.gz
[ "$missing" -eq 0 ]

[ -x "$root/$bindir/brixotal" ] || { echo "$bindir/brixotal is not executable" >&2; exit 1; }
for size in "${sizes[@]}"; do
    actual=$(identify -format '%wx%h' "$root/share/icons/hicolor/${size}x${size}/apps/$id.png")
    [ "$actual" = "${size}x${size}" ] || { echo "the ${size}x${size} icon is $actual" >&2; exit 1; }
done
gzip -t "$root/share/man/man6/brixotal.6.gz" "$root/share/doc/brixotal/changelog.gz"

# The metadata, its desktop entry and its icon, checked together as a software centre reads them.
appstreamcli validate-tree --no-net "$root"
