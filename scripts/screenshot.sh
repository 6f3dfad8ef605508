#!/usr/bin/env bash
# Takes the docs' pictures of the window: an EAN-8 and an EAN-13 symbol, the EAN-13 one at
# 200 %, and EAN-8 at GNOME's 11-point font and under a high-contrast scheme, drawn by an already built project1 in a private X server. Builds nothing; pass the
# program if it is not in build/release or build/tests.
# Usage: scripts/screenshot.sh [PATH/TO/project1]
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-}
if [[ -z $program ]]; then
    for candidate in build/release/project1 build/tests/project1; do
        [[ -x $candidate ]] && program=$candidate && break
    done
fi
[[ -n $program && -x $program ]] ||
    { echo "no built project1: run scripts/run.sh or scripts/test.sh first" >&2; exit 1; }

source tests/e2e/xsession.sh
require_tools Xvfb xauth xdotool import zbarimg

work=$(mktemp -d "${TMPDIR:-/tmp}/project1-screenshot.XXXXXX")
trap 'stop_x_session; rm -rf "$work"' EXIT

picture=$work/picture.png
# The drawing is complete once a reader scans it.
picture_reads() {
    shoot_picture_into "$picture"
    [[ $(zbarimg --quiet --nodbus "$picture" 2>/dev/null) == "$1" ]]
}

take() {
    local symbology=$1 digits=$2 expected=$3 file=$4
    select_symbology "$symbology"
    type_input "$digits"
    click_at "$draw_x" "$draw_y"
    wait_for 10 picture_reads "$expected" || fail "EAN-$symbology $digits was not drawn"
    import -window "$main_window" "$file"
    echo "$file: $expected"
}

start_x_server "$work"
start_project1 "$program"
mkdir -p docs
take 8 1234567 EAN-8:12345670 docs/screenshot-ean8.png
take 13 590123412345 EAN-13:5901234123457 docs/screenshot-ean13.png

# The same window at 200 %, as a desktop scaled to 200 % shows it.
stop_project1
ui_percent=200 picture_scale=2
QT_SCALE_FACTOR=2 start_project1 "$program"
take 13 590123412345 EAN-13:5901234123457 docs/screenshot-ean13-200.png

# At GNOME's 11-point font and under KDE's high-contrast scheme, as the desktop fonts test shows
# them.
stop_project1
bash tests/e2e/desktop-fonts.sh "$program" "$work" >/dev/null
cp "$work/GNOME-11.png" docs/screenshot-gnome-11.png
cp "$work/KDE-12-high-contrast.png" docs/screenshot-high-contrast.png
echo "docs/screenshot-gnome-11.png, docs/screenshot-high-contrast.png"
