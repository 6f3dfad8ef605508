#!/usr/bin/env bash
# Builds the libFuzzer target with clang and runs it for a bounded time, starting from the seed
# corpus in this folder; prints how many inputs it tried and how many crashes it found.
# Usage: run.sh CLANG++ BUILD_DIR SECONDS
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
compiler=$1
build=$2
seconds=$3

mkdir -p "$build"
cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }

# New inputs go to a scratch corpus; the committed seeds are only read.
rm -rf "$build/corpus" "$build"/crash-* "$build"/leak-* "$build"/timeout-* "$build"/oom-*
mkdir -p "$build/corpus"
"$build/fuzz_draw" -max_total_time="$seconds" -timeout=10 \
    -max_len=4096 -print_final_stats=1 -artifact_prefix="$build/" \
    "$build/corpus" "$here/corpus" >"$build/fuzz.log" 2>&1
status=$?

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz.log" | tail -n 1)
crashes=$(find "$build" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'leak-*' \
    -o -maxdepth 1 -name 'timeout-*' -o -maxdepth 1 -name 'oom-*' | wc -l)
if ((status != 0)); then
    tail -n 60 "$build/fuzz.log"
    ((crashes > 0)) || crashes=1
fi
echo "fuzz_draw: ${executions:-0} executions in $seconds s, $crashes crashes," \
    "corpus $(find "$build/corpus" -type f | wc -l) new inputs"
exit "$status"
