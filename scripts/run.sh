#!/usr/bin/env bash
# Builds project1 (installing what it needs) and starts it. Says what it is doing as it goes:
# the first run installs packages and compiles everything, which takes a few minutes.
set -euo pipefail
cd "$(dirname "$0")/.."

# Everything it uses, its own scripts' python3 too, is installed before anything else runs.
echo "== checking the packages building needs (scripts/deps.sh)"
bash scripts/deps.sh
# The settings and the folder are the linux preset's of CMakePresets.json.
build=$(python3 scripts/presets.py folder linux)
log=$build/build.log
echo "== configuring $build (cmake --preset linux)"
mkdir -p "$build"
cmake --preset linux >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
echo "== compiling (full output in $log)"
# The compiler's progress lines as they come; everything, warnings included, goes to the log.
if ! cmake --build --preset linux --parallel "$(nproc)" 2>&1 | tee -a "$log" |
    { grep --line-buffered -E '^\[ *[0-9]+%\] (Building|Linking)' || true; }; then
    echo "the build failed; the end of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
fi

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "project1 is built ($build/project1) but there is no display to show it on." >&2
    exit 1
fi
echo "== starting $build/project1"
exec "$build/project1"
