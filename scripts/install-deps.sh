#!/usr/bin/env bash
# The Debian 12 packages that building, running and testing the game need; those missing are
# installed.
set -euo pipefail

packages=(
    # build
    cmake ninja-build make g++ pkg-config qt6-base-dev libxcb1-dev libwayland-dev
    wayland-protocols
    libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev libutfcpp-dev
    # the bundled fonts are cut to the characters the program draws while it builds
    python3-fonttools
    # fuzzing
    clang libclang-rt-14-dev
    # tests of the real window
    xvfb xauth xdotool x11-utils imagemagick dbus openbox
    # other desktops: a dark GTK theme, a Wayland compositor with XWayland, screen scaling
    qt6-gtk-platformtheme qt6-wayland weston xwayland x11-xserver-utils
    # the end-to-end tests and the window's measurements read the screen from Python
    python3-pil python3-numpy python3-xlib wmctrl
    # the window read as a screen reader reads it: the accessibility bus and its registry, and
    # the screen reader itself, speaking Ukrainian through a recording speech module
    python3-pyatspi at-spi2-core orca speech-dispatcher espeak-ng locales
    # packaging and its checks
    dpkg-dev file lintian desktop-file-utils appstream librsvg2-bin python3
)

exec "$(dirname "$0")/install-packages.sh" "${packages[@]}"
