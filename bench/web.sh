#!/usr/bin/env bash
# The browser front end measured in one headless Chromium run: its Draw, from the digits to the
# pixels of a 276 x 162 canvas, against JsBarcode drawing the same EAN-13; the page's time to
# first paint; the file's size. Builds the page (scripts/build-web.sh) and installs JsBarcode
# with npm into build/bench-web, for this measurement only.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build-web.sh >/dev/null
bash scripts/deps.sh --test >/dev/null
work=build/bench-web
mkdir -p "$work"
[[ -f $work/node_modules/jsbarcode/dist/JsBarcode.all.min.js ]] ||
    npm install --prefix "$work" jsbarcode@3.12.3 --no-save --no-audit --no-fund \
        --no-package-lock >/dev/null
/usr/bin/python3 bench/web.py build/web/project1.html \
    "$work/node_modules/jsbarcode/dist/JsBarcode.all.min.js" "$@"
