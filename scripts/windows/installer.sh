#!/usr/bin/env bash
# The Windows installer of a staged folder (packaging/windows/installer.nsi), made with NSIS's
# makensis. Its files go in sorted by name with the times they have, so the same folder gives the
# same bytes. Usage: installer.sh <staged folder> <version> <setup.exe>
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
stage=$(cd "$1" && pwd)
version=$2
setup=$3
lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT

# The installer's lists: what it installs, folder by folder, and what its uninstaller removes,
# the deepest first, each folder only if nothing else is left in it.
(
    cd "$stage"
    find . -type d | LC_ALL=C sort | while read -r dir; do
        windows=${dir#.}; windows=${windows//\//\\}
        echo "SetOutPath \"\$INSTDIR$windows\""
        find "$dir" -maxdepth 1 -type f | LC_ALL=C sort | while read -r file; do
            echo "File \"$stage/${file#./}\""
        done
    done > "$lists/files.nsh"
    find . -type f | LC_ALL=C sort -r | while read -r file; do
        windows=${file#.}; echo "Delete \"\$INSTDIR${windows//\//\\}\""
    done > "$lists/remove.nsh"
    find . -mindepth 1 -type d | LC_ALL=C sort -r | while read -r dir; do
        windows=${dir#.}; echo "RMDir \"\$INSTDIR${windows//\//\\}\""
    done >> "$lists/remove.nsh"
)
# The size the list of installed programs shows: the files' own, whatever folders cost on the
# file system the build ran on.
size=$(find "$stage" -type f -printf '%s\n' | awk '{ sum += $1 } END { print int((sum + 1023) / 1024) }')
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DLISTS="$lists" -DSIZE_KB="$size" \
    -DOUTFILE="$setup" "$root/packaging/windows/installer.nsi"
