#!/usr/bin/env bash
# Cross-builds project1 for 64-bit Windows with MinGW-w64 (installing what it needs) and packs
# it: build/windows/project1.exe, the installer project1-<version>-win64.exe and the portable
# project1-<version>-win64.zip. Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh --windows
build=build/windows
# The settings are the "windows-installer" presets of CMakePresets.json.
cmake --preset windows-installer "$@" >/dev/null
cmake --build --preset windows-installer --parallel "$(nproc)"
cpack --preset windows-installer >"$build/cpack.log" 2>&1 || { cat "$build/cpack.log" >&2; exit 1; }
ls -l "$build"/project1.exe "$build"/project1-*-win64.exe "$build"/project1-*-win64.zip
