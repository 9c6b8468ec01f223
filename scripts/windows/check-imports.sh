#!/usr/bin/env bash
# Usage: check-imports.sh FOLDER
# Fails when a program or DLL in FOLDER (plugins included) imports a DLL that is neither in the
# folder nor one of Windows' own. Windows' own are taken to be those Wine provides.
set -euo pipefail
folder=$1
system=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
missing=0
while IFS= read -r -d '' file; do
    while read -r dll; do
        lower=${dll,,}
        [[ -e $folder/$dll || -e $system/$lower ]] && continue
        # The API sets (api-ms-win-*) are names Windows resolves to its own DLLs.
        [[ $lower == api-ms-win-* || $lower == ext-ms-* ]] && continue
        echo "${file#"$folder"/} imports $dll, which is not in the folder" >&2
        missing=1
    done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done < <(find "$folder" -iname '*.exe' -print0 -o -iname '*.dll' -print0)
exit $missing
