#!/usr/bin/env bash
# Installs the Debian packages that building needs, and with --test those that the tests need
# too; --web adds Debian's emscripten for the browser build, --windows the MinGW-w64 cross
# compiler, Wine and NSIS for the Windows build (both also with --test, whose suite runs the
# browser's and the Windows tests); --test also installs the page tests' npm packages. Installs
# only what is missing, so it returns at once on a machine that has everything.
set -euo pipefail

packages=(cmake make g++ qt6-base-dev libgl-dev fontconfig)
# The scripts read their build folders from CMakePresets.json with scripts/presets.py.
packages+=(python3)
# The window's interface font, as the package depends on it.
packages+=(fonts-dejavu-core)
if [[ "${1:-}" == --test ]]; then
    packages+=(clang-format)
    # The desktop test: a private X server, synthetic input, screenshots, a barcode reader and
    # bc for its times (imagemagick also checks the installed icons).
    packages+=(xvfb xauth xdotool x11-utils imagemagick zbar-tools xclip bc)
    # The same under GNOME's fonts, which Qt reads through its GTK 3 theme.
    packages+=(qt6-gtk-platformtheme)
    # The same on Wayland: a headless compositor, screenshots, keys, the clipboard, Qt's plugin.
    packages+=(sway grim wtype wl-clipboard qt6-wayland jq)
    # Independent barcode readers for the decoder tests; clang and its libFuzzer runtime.
    packages+=(libzxing-dev libzbar-dev pkg-config clang libclang-rt-14-dev)
    # Packaging and desktop files: cpack's .deb, the validators, icon rendering and checks.
    packages+=(dpkg-dev desktop-file-utils appstream librsvg2-bin)
    # The .deb as Debian's maintainers check it: lintian, the copyright file read by
    # python3-debian, the manual page rendered by man.
    packages+=(lintian python3-debian man-db)
    # The printed digits read back by OCR.
    packages+=(tesseract-ocr)
    # The glyph table made again from the bundled face, to see that it is what is committed.
    packages+=(python3-freetype)
    # The package installed on a clean Debian 12 made with debootstrap.
    packages+=(debootstrap)
    # The screen-reader test: Orca, the window manager it needs to get keys, the AT-SPI bus and
    # a session bus of the test's own.
    packages+=(orca openbox at-spi2-core dbus-daemon dbus-bin)
fi
# The Windows build: MinGW-w64 cross compiler, NSIS for the installer, Wine to run and test it.
if [[ "${1:-}" == --test || "${1:-}" == --windows ]]; then
    packages+=(g++-mingw-w64-x86-64 nsis zip wine wine64)
fi
# The browser build: Debian's emscripten, and OpenSSL's and zlib's libraries for the page's
# generator, which hashes the page's inline scripts for its content security policy and
# compresses the engine; its tests run the page in
# headless Chromium through chromedriver and selenium, and compare pictures with PIL.
if [[ "${1:-}" == --test || "${1:-}" == --web ]]; then
    packages+=(emscripten libssl-dev zlib1g-dev)
fi
if [[ "${1:-}" == --test ]]; then
    packages+=(chromium chromium-driver python3-selenium python3-pil)
    # The same checks in Firefox, driven over WebDriver BiDi by puppeteer-core (npm, below) under
    # node, and in WebKitGTK's MiniBrowser through its WebDriver on a private Xvfb.
    packages+=(firefox-esr webkit2gtk-driver)
    # Debian's node and npm, unless another package gives them (one whose node has npm built in
    # conflicts with Debian's npm).
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
    # The Windows program's resources read back from the built exe.
    packages+=(python3-pefile)
fi
# The measurements in bench/: Google Benchmark, libzint, and an X server with xcb to time
# start-up on.
if [[ "${1:-}" == --bench ]]; then
    packages+=(pkg-config libbenchmark-dev libzint-dev xvfb libxcb1-dev)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    echo "Installing ${missing[*]}"
    # Waits for another install that holds the package database instead of failing at once.
    apt=(apt-get -o DPkg::Lock::Timeout=600)
    "${sudo[@]}" "${apt[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" "${apt[@]}" install -y -qq "${missing[@]}" >/dev/null
fi

# puppeteer-core at the version that tests/web/package-lock.json pins, into tests/web/node_modules;
# again only when the lock file has changed since.
if [[ "${1:-}" == --test ]]; then
    web=$(dirname "$0")/../tests/web
    if ! cmp -s "$web/package-lock.json" "$web/node_modules/.installed-lock.json"; then
        echo "Installing tests/web's npm packages"
        (cd "$web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
        cp "$web/package-lock.json" "$web/node_modules/.installed-lock.json"
    fi
fi
