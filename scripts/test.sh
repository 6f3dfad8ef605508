#!/usr/bin/env bash
# Builds every test (installing what they need) and runs the suite twice: as built for release,
# then under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh --test
jobs=$(nproc)

run_suite() {
    local dir=$1
    shift
    echo "== $dir"
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" --parallel "$jobs"
    ctest --test-dir "$dir" --output-on-failure --parallel "$jobs"
    # The figures the tests report (reader counts, inputs tried, fuzzing runs), which ctest
    # keeps in its log for passing tests.
    grep -hE '^(QINFO|SKIP)|^(fuzz_draw|desktop|clean_install):' "$dir/Testing/Temporary/LastTest.log" || true
}

run_suite build/tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DPROJECT1_SANITIZE=ON
