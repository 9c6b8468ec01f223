#!/usr/bin/env bash
# `make windows`: the game cross-built for 64-bit Windows with the Qt that build-qt.sh makes, and
# a zip a player unpacks and runs, with nothing else to install, holding one folder with
# brixotal.exe, the Qt DLLs and the plugins the game loads, the MinGW runtime DLLs and the
# licences; and an installer of the same folder's files, made with NSIS
# (packaging/windows/installer.nsi). Their names are set in scripts/project.sh. Both have the same
# bytes from every build of a commit: the linker stamps no time, the files take the last commit's
# time, and they go in sorted by name.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/scripts/project.sh"
build=$(mkdir -p "${1:-$WINDOWS_BUILD}" && cd "${1:-$WINDOWS_BUILD}" && pwd)
jobs=${JOBS:-2}

"$here/install-deps.sh"
"$here/build-qt.sh"
qt=$BRIXOTAL_QT_WINDOWS
mingw=x86_64-w64-mingw32

(cd "$root" && BRIXOTAL_QT_WINDOWS=$qt cmake --preset build-windows -B "$build") > "$build/configure.log" \
    || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$jobs" --target brixotal

stage=$build/stage/$FOLDER
rm -rf "$build/stage" && mkdir -p "$stage/platforms" "$stage/styles" "$stage/licenses"

cp "$build/app/brixotal.exe" "$stage/"
cp "$qt"/bin/Qt6{Core,Gui,Widgets}.dll "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt"/plugins/styles/*.dll "$stage/styles/"
cp /usr/lib/gcc/$mingw/*-posix/{libstdc++-6.dll,libgcc_s_seh-1.dll} "$stage/"
cp /usr/$mingw/lib/libwinpthread-1.dll "$stage/"
"$mingw-strip" --strip-unneeded "$stage"/*.dll "$stage"/*/*.dll
"$mingw-strip" "$stage/brixotal.exe"

cp "$root/LICENSE" "$stage/LICENSE.txt"
licenses=(
    "$root/packaging/copyright:brixotal-copyright.txt"
    "$root/ui/fonts/LICENSE:fonts-OFL-1.1.txt"
    /usr/share/doc/qt6-base-dev-tools/copyright:qt6-base-copyright.txt
    /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright:gcc-runtime-copyright.txt
    /usr/share/doc/mingw-w64-x86-64-dev/copyright:mingw-w64-copyright.txt
    /usr/share/common-licenses/GPL-3:GPL-3.txt
    /usr/share/common-licenses/LGPL-3:LGPL-3.txt
)
for entry in "${licenses[@]}"; do
    cp "${entry%%:*}" "$stage/licenses/${entry##*:}"
done

# Every DLL that the program and its plugins import is either in the folder or part of Windows.
"$here/check-imports.sh" "$stage"

# Times and modes as the commit has them, not as this build made them; zip keeps times in local
# time, hence UTC.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$("$root/scripts/source-date.sh")}
find "$build/stage" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
find "$build/stage" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

zip=$build/$WINDOWS_ZIP
rm -f "$zip"
(cd "$build/stage" && find "$FOLDER" | LC_ALL=C sort | TZ=UTC zip -q -9 -X -@ "$zip")
ln -sfn "$WINDOWS_ZIP" "$build/$WINDOWS_ZIP_LINK"
echo "$zip: $(du -k "$zip" | cut -f1) KiB"

setup=$build/$WINDOWS_SETUP
"$here/installer.sh" "$stage" "$VERSION" "$setup"
echo "$setup: $(du -k "$setup" | cut -f1) KiB"
