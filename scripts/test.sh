#!/usr/bin/env bash
# Builds and runs every test, installing what they need, in passes:
#   release        the Linux build's tests, as built for release (build/tests)
#   sanitizers     the same under AddressSanitizer and UndefinedBehaviorSanitizer (build/sanitize)
#   windows        the Windows build, cross-built with MinGW-w64, under Wine (build/windows-tests)
#   browser        the page built with emscripten, under node and headless Chromium (build/web-tests)
#   wayland        the Linux program in a headless Wayland compositor (build/tests)
#   clean-install  the .deb on a minimal Debian 12 (build/tests)
# `scripts/test.sh` runs them all; `scripts/test.sh PASS...` only those named. Release, Wayland
# and clean install share one build; the Windows and browser passes compare with pictures drawn
# by its render_picture. Ends with a table of the passes and the figures the tests reported.
set -uo pipefail
cd "$(dirname "$0")/.."

all_passes=(release sanitizers windows browser wayland clean-install)
passes=("$@")
((${#passes[@]})) || passes=("${all_passes[@]}")
for pass in "${passes[@]}"; do
    [[ " ${all_passes[*]} " == *" $pass "* ]] ||
        { echo "test.sh: no pass '$pass'; the passes are: ${all_passes[*]}" >&2; exit 2; }
done

bash scripts/deps.sh --test || exit 1
jobs=$(nproc)
linux=build/tests
render_picture=$PWD/$linux/tests/render_picture
# Where node is not Debian's own, emscripten's optimizer finds its acorn module only here; the
# build's own programs run under this node (emscripten's default adds a flag it refuses).
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

configure() {
    local dir=$1
    shift
    case $dir in
    "$linux") set -- -DCMAKE_BUILD_TYPE=RelWithDebInfo ;;
    build/sanitize) set -- -DCMAKE_BUILD_TYPE=Debug -DPROJECT1_SANITIZE=ON ;;
    build/windows-tests)
        set -- -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
            -DPROJECT1_LINUX_RENDER_PICTURE="$render_picture" ;;
    build/web-tests)
        set -- -DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake" \
            -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" -DCMAKE_BUILD_TYPE=Release \
            -DPROJECT1_LINUX_RENDER_PICTURE="$render_picture" ;;
    esac
    cmake -S . -B "$dir" -DBUILD_TESTING=ON "$@"
}

# Builds `targets` (everything when none is named) in `dir`, its output in dir/build.log, shown
# only when the build fails.
build() {
    local dir=$1
    shift
    local targets=()
    for target in "$@"; do targets+=(--target "$target"); done
    mkdir -p "$dir"
    if ! { configure "$dir" && cmake --build "$dir" --parallel "$jobs" "${targets[@]}"; } \
        >"$dir/build.log" 2>&1; then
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

# run_pass NAME DIR [CTEST OPTIONS...]: builds DIR, runs its tests, and records the outcome.
run_pass() {
    local name=$1 dir=$2
    shift 2
    local start=$SECONDS passed=0 failed=0 summary
    echo "== $name ($dir)"
    case $name in
    windows | browser) build "$linux" render_picture && build "$dir" ;;
    *) build "$dir" ;;
    esac || {
        results+=("$name|0|build failed|$((SECONDS - start))")
        failed_passes=$((failed_passes + 1))
        return
    }
    ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" "$@" | tee "$dir/ctest.log"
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
    case $pass in
    release) run_pass release "$linux" -LE 'wayland|clean-install' ;;
    sanitizers) run_pass sanitizers build/sanitize ;;
    windows) run_pass windows build/windows-tests ;;
    browser) run_pass browser build/web-tests ;;
    wayland) run_pass wayland "$linux" -L wayland ;;
    clean-install) run_pass clean-install "$linux" -L clean-install ;;
    esac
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
