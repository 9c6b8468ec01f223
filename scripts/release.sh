#!/usr/bin/env bash
# `make release`: everything a release publishes, into $RELEASE_BUILD, from the committed tree:
# the source archive, the Debian package, the Windows zip and installer, and SHA256SUMS. The
# packages are built twice in fresh clones (scripts/reproducible.sh) and published only when both
# builds gave the same bytes, so that anyone can check a download against a build of the source.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/project.sh"
cd "$root"
if [[ -n $(git status --porcelain) ]]; then
    git status --short >&2
    echo "make release builds the last commit: commit or stash these changes first" >&2
    exit 1
fi
out=$root/$RELEASE_BUILD
rm -rf "$out" && mkdir -p "$out"

# git archive gives every file the commit's time; gzip -n leaves out its own name and time.
git archive --format=tar --prefix="$FOLDER/" HEAD | gzip -9n > "$out/$SOURCE_ARCHIVE"
BRIXOTAL_REPRODUCIBLE_OUT=$out "$root/scripts/reproducible.sh" deb windows
(cd "$out" && sha256sum -- * > SHA256SUMS)
echo "== $out"
cat "$out/SHA256SUMS"
