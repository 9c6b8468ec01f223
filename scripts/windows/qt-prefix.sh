#!/usr/bin/env bash
# Prints the folder of the Qt for Windows that build-qt.sh makes: one per machine and Qt version,
# outside the tree. BRIXOTAL_QT_WINDOWS names another.
set -euo pipefail
version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)   # e.g. 6.4.2+dfsg-10
echo "${BRIXOTAL_QT_WINDOWS:-${XDG_CACHE_HOME:-$HOME/.cache}/brixotal/qt6-mingw-${version%%+*}}"
