#!/usr/bin/env bash
# Installs those of the named Debian packages that are missing: the package lists are read afresh
# first, apt-get runs through sudo when not root, and it waits for dpkg's lock while another
# install holds it. The package lists (scripts/install-deps.sh, and scripts/windows/ and
# scripts/desktops/install-deps.sh) install through this.
set -euo pipefail

missing=()
for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900)
"${apt[@]}" update -q
"${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
