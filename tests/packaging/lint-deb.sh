#!/usr/bin/env bash
# lintian on the built package: an error or a warning fails; informational and pedantic tags are
# shown for the reader. Usage: lint-deb.sh <folder holding the one .deb>
set -euo pipefail
shopt -s nullglob
debs=("$1"/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
    echo "expected one .deb in $1, found ${#debs[@]}" >&2
    exit 1
fi
lintian --fail-on error,warning --display-info --pedantic -- "${debs[0]}"
