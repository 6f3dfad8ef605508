#!/usr/bin/env bash
# Builds the browser front end with Debian's emscripten (installing it if missing):
# build/web/project1.html, one self-contained file to open in any browser, and build/web/site/,
# the same page with what makes it installable and kept offline, to put on any static web server.
# Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh --web
# Where node is not Debian's own, emscripten's optimizer finds its acorn module only here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
build=build/web
# A folder once configured for another compiler keeps it: start that one afresh.
if [[ -f $build/CMakeCache.txt ]] && ! grep -q '^CMAKE_CXX_COMPILER:.*em++' "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
# Programs built for the build's own use (the page's generator) run under this node; emcmake's
# default adds a flag that today's node refuses.
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" "$@" >/dev/null
cmake --build "$build" --target project1_page project1_site --parallel "$(nproc)"
ls -l "$build/project1.html" "$build/site"
