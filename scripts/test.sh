#!/usr/bin/env bash
# Builds and runs every test, installing what they need, in passes:
#   release        the Linux build's tests, as built for release
#   sanitizers     the same under AddressSanitizer and UndefinedBehaviorSanitizer
#   windows        the Windows build, cross-built with MinGW-w64, under Wine
#   browser        the page built with emscripten, in headless Chromium, Firefox and WebKit
#   wayland        the Linux program in a headless Wayland compositor
#   reproducible   every package built twice, from two clones by two users: the same bytes
#   clean-install  the .deb on a minimal Debian 12
# `scripts/test.sh` runs them all; `scripts/test.sh PASS...` only those named. Each pass is the
# test preset of its name in CMakePresets.json, built with the configure and build presets that
# preset names: Release, Wayland, reproducible and clean install share the release preset's build. Ends with a
# table of the passes and the figures the tests reported.
set -uo pipefail
cd "$(dirname "$0")/.."

all_passes=(release sanitizers windows browser wayland reproducible clean-install)
passes=("$@")
((${#passes[@]})) || passes=("${all_passes[@]}")
for pass in "${passes[@]}"; do
    [[ " ${all_passes[*]} " == *" $pass "* ]] ||
        { echo "test.sh: no pass '$pass'; the passes are: ${all_passes[*]}" >&2; exit 2; }
done

bash scripts/deps.sh --test || exit 1
jobs=$(nproc)
# Every pass is the test preset of its name in CMakePresets.json, run in the build of the
# configure preset it names, in that preset's folder, where the logs go too.
declare -A configure_preset folder
for pass in "${all_passes[@]}"; do
    preset=$(python3 scripts/presets.py configure "$pass") &&
        folder[$preset]=$(python3 scripts/presets.py folder "$preset") || exit 2
    configure_preset[$pass]=$preset
done

# Configures and builds `preset` (the targets named, or everything), its output in the build
# folder's build.log, shown only when the build fails.
build() {
    local preset=$1 dir=${folder[$1]}
    shift
    local targets=()
    for target in "$@"; do targets+=(--target "$target"); done
    mkdir -p "$dir"
    if ! { cmake --preset "$preset" && cmake --build --preset "$preset" --parallel "$jobs" \
        "${targets[@]}"; } >"$dir/build.log" 2>&1; then
        tail -n 40 "$dir/build.log"
        echo "test.sh: building in $dir failed; the whole output is in $dir/build.log"
        return 1
    fi
    # Warnings fail nothing, but must be seen.
    grep -E 'warning:' "$dir/build.log" || true
}

results=()
figures=$(mktemp)
failed_passes=0
trap 'rm -f "$figures"' EXIT

# run_pass NAME: builds the configure preset of the test preset NAME, runs its tests, and records
# the outcome.
run_pass() {
    local name=$1 preset=${configure_preset[$1]}
    local dir=${folder[$preset]}
    local start=$SECONDS passed=0 failed=0 summary
    echo "== $name ($dir)"
    build "$preset" || {
        results+=("$name|0|build failed|$((SECONDS - start))")
        failed_passes=$((failed_passes + 1))
        return
    }
    ctest --preset "$name" --parallel "$jobs" | tee "$dir/ctest.log"
    # "93% tests passed, 1 tests failed out of 15"
    summary=$(grep -E 'tests passed, [0-9]+ tests failed out of' "$dir/ctest.log" | tail -n 1)
    if [[ $summary =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
        failed=${BASH_REMATCH[1]}
        passed=$((BASH_REMATCH[2] - failed))
    else
        failed="no tests ran"
    fi
    [[ $failed == 0 ]] || failed_passes=$((failed_passes + 1))
    results+=("$name|$passed|$failed|$((SECONDS - start))")
    # The figures the tests report, which ctest keeps in its log for passing tests: QtTest's
    # QINFO and SKIP lines, and the summary every other test ends with, "name: N checks ...".
    { echo "$name:"; grep -hE '^(QINFO|SKIP)|^[a-z][a-z0-9_-]*: [0-9]' \
        "$dir/Testing/Temporary/LastTest.log" | sed 's/^/  /'; } >>"$figures" || true
}

for pass in "${passes[@]}"; do
    run_pass "$pass"
done

echo
echo "== What the tests reported"
cat "$figures"
echo
printf '%-14s %7s %13s %9s\n' pass passed failed time
for row in "${results[@]}"; do
    IFS='|' read -r name passed failed seconds <<<"$row"
    printf '%-14s %7s %13s %6d:%02d\n' "$name" "$passed" "$failed" $((seconds / 60)) $((seconds % 60))
done
((failed_passes == 0))
