#!/usr/bin/env bash
# The browser front end against a page that draws the same EAN-13 with JsBarcode: in one headless
# Chromium run, at full speed and with the CPU throttled 4 times, navigation to the first picture
# and Draw, from the digits to the pixels of a 276 x 162 canvas (bench/web.py); then both pages
# served over HTTP to Lighthouse in its mobile form, PAIRS (default 5) loads of each in turns
# (bench/lighthouse.py). Arguments go to web.py (its rounds of Draws).
# Builds the page (scripts/build-web.sh) and installs JsBarcode and Lighthouse with npm into
# bench/node_modules, as bench/package-lock.json pins them, for these measurements only;
# JsBarcode's EAN/UPC build is the smallest that draws EAN-13.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build-web.sh >/dev/null
bash scripts/deps.sh --test >/dev/null
if ! cmp -s bench/package-lock.json bench/node_modules/.installed-lock.json; then
    (cd bench && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    cp bench/package-lock.json bench/node_modules/.installed-lock.json
fi
work=build/bench-web
mkdir -p "$work"
/usr/bin/python3 bench/web.py build/web/project1.html \
    bench/node_modules/jsbarcode/dist/barcodes/JsBarcode.ean-upc.min.js "$work" "$@"
/usr/bin/python3 bench/lighthouse.py bench/node_modules/.bin/lighthouse build/web/project1.html \
    "$work/jsbarcode.html" "$work" "${PAIRS:-5}"
