#!/usr/bin/env bash
# The browser front end measured in one headless Chromium run, at full speed and with the CPU
# throttled 4 times, against a page that draws the same EAN-13 with JsBarcode: navigation to the
# first picture, and Draw, from the digits to the pixels of a 276 x 162 canvas (bench/web.py).
# Builds the page (scripts/build-web.sh) and installs JsBarcode with npm into build/bench-web,
# for this measurement only; its EAN/UPC build is the smallest that draws EAN-13.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build-web.sh >/dev/null
bash scripts/deps.sh --test >/dev/null
work=build/bench-web
mkdir -p "$work"
[[ -f $work/node_modules/jsbarcode/dist/barcodes/JsBarcode.ean-upc.min.js ]] ||
    npm install --prefix "$work" jsbarcode@3.12.3 --no-save --no-audit --no-fund \
        --no-package-lock >/dev/null
/usr/bin/python3 bench/web.py build/web/project1.html \
    "$work/node_modules/jsbarcode/dist/barcodes/JsBarcode.ean-upc.min.js" "$work" "$@"
