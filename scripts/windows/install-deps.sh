#!/usr/bin/env bash
# What the Windows build and its Wine tests need on Debian 12, on top of scripts/install-deps.sh.
# Kept apart so that the Linux build and `make test` never need the Windows toolchain.
set -euo pipefail

packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
    ninja-build qt6-base-dev-tools googletest dpkg-dev zip nsis
    wine64 wine xvfb xdotool dbus python3-numpy python3-pil python3-xlib
)

exec "$(dirname "$0")/../install-packages.sh" "${packages[@]}"
