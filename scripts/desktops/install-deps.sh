#!/usr/bin/env bash
# What the desktops of `make desktops-test` and `make desktops-hints` need on Debian 12, on top of
# scripts/install-deps.sh: GNOME (mutter, gnome-shell), KDE's KWin with Breeze, Xfce's xfwm4 and
# panel, XWayland, and what drives and reads them: for KWin on Wayland, a client of its fake-input
# protocol built from the protocol's description, and kbuildsycoca5, with which KWin trusts it.
# Kept apart: the desktops are large to install.
# Both install these before any desktop starts: installing them upgrades dbus, which breaks a D-Bus
# session that runs meanwhile.
set -euo pipefail

packages=(
    mutter gnome-shell kwin-x11 kwin-wayland kwin-style-breeze xfwm4 xfce4-panel xwayland
    dbus dbus-x11 x11-utils wmctrl python3-dbusmock xdotool imagemagick xvfb python3-xlib
    python3-numpy python3-pil python3-dbus qt6-wayland
    libwayland-dev plasma-wayland-protocols libkf5service-bin
    # two outputs: mutter's screen casts, which put the pointer on a monitor, go through PipeWire;
    # KWin's outputs are arranged through KScreen, over Qt 5's Wayland plugin
    pipewire-bin python3-gi libkf5screen-bin qtwayland5
)

exec "$(dirname "$0")/../install-packages.sh" "${packages[@]}"
