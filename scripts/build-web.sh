#!/usr/bin/env bash
# Builds the browser front end with Debian's emscripten (installing it if missing):
# build/web/project1.html, one self-contained file to open in any browser, and build/web/site/,
# the same page with what makes it installable and kept offline, to put on any static web server.
# Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh --web
build=build/web
# A folder once configured for another compiler keeps it: start that one afresh.
if [[ -f $build/CMakeCache.txt ]] && ! grep -q '^CMAKE_CXX_COMPILER:.*em++' "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
# The settings are the "page" presets of CMakePresets.json.
cmake --preset page "$@" >/dev/null
cmake --build --preset page --parallel "$(nproc)"
ls -l "$build/project1.html" "$build/site"
