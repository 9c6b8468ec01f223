#!/usr/bin/env bash
# Prints the time that every artefact takes as its own (SOURCE_DATE_EPOCH): the last commit's, so
# that two builds of one commit give the same bytes. A source archive made by `git archive` has no
# history and carries that time in packaging/source-date instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
grep -sx '[0-9][0-9]*' "$root/packaging/source-date" || git -C "$root" log -1 --format=%ct
