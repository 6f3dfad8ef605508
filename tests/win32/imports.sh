#!/usr/bin/env bash
# The program starts on Windows 7 SP1 and 8.1: it imports none of the functions for a monitor's
# own DPI that came with Windows 8.1 (shcore.dll) and 10 (GetDpiForWindow,
# AdjustWindowRectExForDpi, SystemParametersInfoForDpi and the like, all named "...Dpi..."), which
# it looks up at run time instead. A Windows without one of them refuses to start a program that
# imports it.
# Usage: imports.sh OBJDUMP PROGRAM.exe
set -euo pipefail
objdump=${1:?usage: imports.sh OBJDUMP PROGRAM.exe}
program=${2:?usage: imports.sh OBJDUMP PROGRAM.exe}

# "USER32.dll CreateWindowExW", one line per imported function.
imports=$("$objdump" -p "$program" | awk '
    /^\tDLL Name: / { dll = $3; next }
    /^\tvma:/ { next }
    dll != "" && /^\t[0-9a-f]+[ \t]+[0-9]+[ \t]+[A-Za-z_]/ { print dll, $3; next }
    /^$/ { dll = "" }')
count=$(wc -l <<<"$imports")
# The table is read at all: the window's own functions are in it.
grep -qx 'USER32.dll CreateWindowExW' <<<"$imports" ||
    { echo "FAIL: no CreateWindowExW among the $count imports read from $program"; exit 1; }
newer=$(grep -E '^[^ ]+ .*Dpi|^[Ss][Hh][Cc][Oo][Rr][Ee]\.' <<<"$imports" || true)
if [[ -n $newer ]]; then
    echo "FAIL: $program imports functions Windows 7 and 8.1 lack:"
    echo "$newer"
    exit 1
fi
echo "exe_imports: $count functions imported, none for a monitor's own DPI"
