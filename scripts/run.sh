#!/usr/bin/env bash
# Builds project1 (installing what it needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --parallel "$(nproc)" >build/release/build.log 2>&1 ||
    { cat build/release/build.log >&2; exit 1; }

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "project1 is built (build/release/project1) but there is no display to show it on." >&2
    exit 1
fi
exec build/release/project1
