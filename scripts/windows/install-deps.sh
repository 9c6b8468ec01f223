#!/usr/bin/env bash
# What the Windows build and its Wine tests need on Debian 12, on top of scripts/install-deps.sh.
# Kept apart so that the Linux build and `make test` never need the Windows toolchain.
set -euo pipefail

packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
    ninja-build qt6-base-dev-tools googletest dpkg-dev zip nsis
    wine64 wine xvfb xdotool dbus python3-numpy python3-pil python3-xlib
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
# Others may be installing at the same moment: wait for dpkg's lock instead of failing.
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
