#!/usr/bin/env bash
# Builds Qt 6 for 64-bit Windows from Debian's own qt6-base source package with Debian's MinGW-w64,
# once per machine, into a cache folder outside the tree (BRIXOTAL_QT_WINDOWS in
# scripts/project.sh, which `scripts/project.sh BRIXOTAL_QT_WINDOWS` prints), from the version of
# Debian's Qt whose moc, rcc and uic the build borrows. Only what the game needs: Core, Gui,
# Widgets, Test, the Windows platform plugin and styles. Does nothing when that folder already
# holds a finished Qt. To rebuild, delete it and the work folder next to it (the same name with
# .work) and run this again: a clean build is long (docs/windows.md says how long), so it runs at
# the lowest priority. The work folder keeps the logs; it may be deleted once Qt is installed.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/scripts/project.sh"
prefix=$BRIXOTAL_QT_WINDOWS
work=$prefix.work
jobs=${JOBS:-2}

if [[ -f $prefix/.complete ]]; then
    echo "Qt for Windows is ready in $prefix"
    exit 0
fi
mkdir -p "$work"

# 1. The source, through a private deb-src list for one call: the machine's own apt configuration
#    and lists stay untouched. The mirror is the one the machine already uses for bookworm; its
#    address is read from the machine's entry and written only into the private list.
src=$work/src
if [[ ! -f $src/.unpacked ]]; then
    apt_dir=$work/apt
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    python3 - "$apt_dir/sources.list.d/qt6-src.sources" <<'PY'
import glob, sys
# The machine's first deb822 entry that carries the release itself (not only its security suite).
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    for stanza in open(path).read().split('\n\n'):
        fields = {}
        for line in stanza.splitlines():
            if line and not line.startswith('#') and ':' in line:
                key, value = line.split(':', 1)
                fields[key.strip()] = value.strip()
        if 'deb' in fields.get('Types', '').split() and 'bookworm' in fields.get('Suites', '').split():
            with open(sys.argv[1], 'w') as out:
                out.write(f"Types: deb-src\nURIs: {fields['URIs']}\nSuites: bookworm bookworm-updates\n"
                          f"Components: main\nSigned-By: {fields['Signed-By']}\n")
            sys.exit(0)
sys.exit('no bookworm entry in /etc/apt/sources.list.d/*.sources')
PY
    private=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
    apt-get -q "${private[@]}" update > "$work/apt.log" 2>&1
    rm -rf "$src" "$work/download" && mkdir -p "$work/download"
    (cd "$work/download" && apt-get -q "${private[@]}" source --download-only "qt6-base=$QT_DEBIAN_VERSION" >> "$work/apt.log" 2>&1)
    dpkg-source -x "$work"/download/qt6-base_*.dsc "$src" > "$work/unpack.log"
    touch "$src/.unpacked"
fi

# 2. Configure. Debian's +dfsg repack removed src/3rdparty/wintab, so tablet events stay off from
#    the start (turning them off later rebuilds most of Gui and Widgets). No network, SQL, D-Bus,
#    OpenGL, printing: the game draws with QPainter only.
#    Qt's own toolchain file names the one it was built with, so a copy of ours is kept beside it
#    rather than a path into a checkout that may go away.
build=$work/build
# The DLLs go into every Windows build of the game, which must come out byte for byte the same on
# any machine: no link time in the PE headers and no path of this machine's work folder inside.
reproducible=(
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=."
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work=."
    -DCMAKE_SHARED_LINKER_FLAGS=-Wl,--no-insert-timestamp
    -DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-insert-timestamp
)
if [[ ! -f $build/build.ninja ]]; then
    mkdir -p "$prefix"
    cp "$root/cmake/mingw-w64-x86_64.cmake" "$prefix/"
    nice -n 19 cmake -S "$src" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_SHARED_LIBS=ON \
        -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
        -DINPUT_opengl=no -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_vulkan=OFF -DFEATURE_pkg_config=OFF \
        -DFEATURE_tabletevent=OFF \
        "${reproducible[@]}" \
        > "$work/configure.log" 2>&1 || { tail -40 "$work/configure.log"; exit 1; }
fi

# 3. Build and install.
nice -n 19 cmake --build "$build" -j "$jobs"
cmake --install "$build" > "$work/install.log"
touch "$prefix/.complete"
echo "Qt for Windows is ready in $prefix"
