#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing the game need, skipping
# those already present. Runs apt-get through sudo when not root.
set -euo pipefail

packages=(
    # build
    cmake ninja-build make g++ pkg-config qt6-base-dev libxcb1-dev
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
    # packaging and its checks
    dpkg-dev file lintian desktop-file-utils appstream librsvg2-bin python3
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
