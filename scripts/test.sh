#!/usr/bin/env bash
# Builds every test (installing what they need) and runs the suite twice: as built for release,
# then under AddressSanitizer and UndefinedBehaviorSanitizer. Then the Windows build, cross-built
# with MinGW-w64: its test programs under Wine, the program driven under Wine against the first
# pass's reference pictures, and its installer. Last the browser build, with emscripten: the
# engine and its canvas under node, the page in headless Chromium, against the same pictures.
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
    grep -hE '^(QINFO|SKIP)|^(fuzz_draw|desktop|clean_install|desktop-windows|installer-windows|tst_gdi[a-z]*|tst_webcanvas|webcanvas_pictures|web_page):' \
        "$dir/Testing/Temporary/LastTest.log" || true
}

run_suite build/tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DPROJECT1_SANITIZE=ON
run_suite build/windows-tests -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DPROJECT1_LINUX_RENDER_PICTURE="$PWD/build/tests/tests/render_picture"
# Where node is not Debian's own, emscripten's optimizer finds its acorn module only here; the
# build's own programs run under this node (emscripten's default adds a flag it refuses).
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
run_suite build/web-tests \
    -DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DPROJECT1_LINUX_RENDER_PICTURE="$PWD/build/tests/tests/render_picture"
