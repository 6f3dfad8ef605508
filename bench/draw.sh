#!/usr/bin/env bash
# Builds the Draw benchmark (installing what it needs) and runs it; extra arguments go to
# Google Benchmark, e.g. --benchmark_repetitions=31.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh --bench
cmake --preset bench >/dev/null
cmake --build --preset bench --parallel 2 --target draw_benchmark >/dev/null
echo "$(nproc) cores"
exec build/bench/bench/draw_benchmark "$@"
