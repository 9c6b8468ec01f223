#!/usr/bin/env bash
# The facts that only configure the build, each set here once: the version, the build folders,
# the names of the artefacts a release publishes, the Qt for Windows and where Python finds the
# test helpers. The scripts source this
# file; the Makefile and a reader run it: `scripts/project.sh NAME...` prints each one's value.
# A build folder or the Qt folder that the caller already set (`make test BUILD=other`) stands.
# shellcheck disable=SC2034  # the settings are for the scripts that source this file

project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The version has one source, the project() line in CMakeLists.txt, which CMake also reads.
VERSION=$(sed -n 's/^project(brixotal VERSION \([^ ]*\).*/\1/p' "$project_root/CMakeLists.txt")
if [[ -z $VERSION ]]; then
    echo "no version in the project() line of $project_root/CMakeLists.txt" >&2
    return 1 2> /dev/null || exit 1
fi

# Each named after its preset in CMakePresets.json, which builds there by default.
BUILD=${BUILD:-build}
SAN_BUILD=${SAN_BUILD:-build-san}
PACKAGE_BUILD=${PACKAGE_BUILD:-build-package}
WINDOWS_BUILD=${WINDOWS_BUILD:-build-windows}
RELEASE_BUILD=${RELEASE_BUILD:-build-release}

# What a release publishes. The source archive and the Windows zip each hold one folder, $FOLDER.
# The Debian package is named by CPack after Debian's rule (name_version_architecture.deb), in
# $PACKAGE_BUILD/deb; the zip, a link to it under a name without the version, and the installer are
# made in $WINDOWS_BUILD.
FOLDER=brixotal-$VERSION
SOURCE_ARCHIVE=$FOLDER.tar.gz
DEB=brixotal_${VERSION}_$(dpkg --print-architecture 2> /dev/null || true).deb
WINDOWS_ZIP=$FOLDER-windows-x64.zip
WINDOWS_ZIP_LINK=brixotal-windows-x64.zip
WINDOWS_SETUP=$FOLDER-windows-x64-setup.exe

# Qt for Windows is built from the source of Debian's own Qt, the version whose moc, rcc and uic
# the cross build borrows (6.4.2+dfsg-10 gives 6.4.2), once per machine into a folder outside the
# tree.
QT_DEBIAN_VERSION=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2> /dev/null || true)
QT_VERSION=${QT_DEBIAN_VERSION%%+*}
qt_cache=${XDG_CACHE_HOME:-$HOME/.cache}/brixotal
BRIXOTAL_QT_WINDOWS=${BRIXOTAL_QT_WINDOWS:-$qt_cache/qt6-mingw-$QT_VERSION}

# The Python that the scripts run imports the test helpers as the package `helpers`, in tests/, and
# writes no bytecode into the source tree; CMake sets the same for what runs from the build.
export PYTHONPATH=$project_root/tests${PYTHONPATH:+:$PYTHONPATH} PYTHONDONTWRITEBYTECODE=1

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    set -eu
    for name in "$@"; do
        [[ -v $name ]] || { echo "$0: no setting $name" >&2; exit 2; }
        echo "${!name}"
    done
fi
