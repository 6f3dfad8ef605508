#!/usr/bin/env bash
# Drives project1 as a user would, in a private X server: keyboard and mouse through xdotool,
# screenshots through ImageMagick, symbols read back by zbarimg. Needs no display of its own.
# Every symbol on screen must also equal, pixel for pixel, the same code drawn offscreen by
# render_picture, whose pictures the unit tests hold to the symbols' geometry.
# Usage: desktop.sh PATH/TO/project1 PATH/TO/render_picture
set -euo pipefail

program=${1:?usage: desktop.sh PATH/TO/project1 PATH/TO/render_picture}
render_picture=${2:?usage: desktop.sh PATH/TO/project1 PATH/TO/render_picture}
source "$(dirname "$0")/xsession.sh"
require_tools Xvfb xauth xdotool xprop import convert compare identify zbarimg

work=$(mktemp -d "${TMPDIR:-/tmp}/project1-desktop.XXXXXX")
finish() {
    local status=$?
    stop_x_session
    if ((status == 0)); then
        rm -rf "$work"
    else
        echo "screenshots and logs kept in $work" >&2
    fi
}
trap finish EXIT
trap 'exit 130' INT TERM

source "$(dirname "$0")/checks.sh"

# The OK button stands at the right of the box.
ok_button_x() {
    echo $(($1 - 50))
}

# The symbol must scan, hold nothing but black and white, and equal the reference pixel for pixel.
expect_symbol() {
    local expected=$1 context=$2
    local symbology code reference
    expect_readable_symbol "$expected" "$context"
    [[ $(compare -metric AE "$last_picture" "$reference" null: 2>&1) == 0 ]] ||
        fail "$context: the picture on screen differs from the reference ($last_picture)"
    exact=$((exact + 1))
    pass "$context: pixel for pixel the reference picture"
}

convert -size 274x160 xc:white -bordercolor black -border 1 "$white_framed"
start_x_server "$work"
start_project1 "$program"
echo "# project1 on display $DISPLAY, client area at $window_x,$window_y"

expect_white_framed "at start"

# The window carries the application icon, in the renderings a taskbar picks from.
window_has_icon() {
    xprop -id "$main_window" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (16 x 16)'
}
wait_for 5 window_has_icon || fail "the window carries no 16-pixel _NET_WM_ICON"
pass "the window carries its icon (_NET_WM_ICON)"

# Keyboard only: the focus starts on the selected "EAN-8"; Tab reaches the input, then "Draw".
focus_main_window
is_dark "$radio_x" "${radio_y[8]}" || fail "EAN-8 is not selected at start"
xdotool key Tab
wait_for 5 input_has_focus || fail "Tab from EAN-8 does not reach the input"
xdotool type --delay 4 1234567
xdotool key Tab space
expect_symbol EAN-8:12345670 "keyboard, EAN-8 1234567"

click_at "$clear_x" "$clear_y"
expect_white_framed "Clear after EAN-8"

select_symbology 13
type_input 590123412345
click_at "$draw_x" "$draw_y"
expect_symbol EAN-13:5901234123457 "mouse, EAN-13 590123412345"

click_at "$clear_x" "$clear_y"
expect_white_framed "Clear after EAN-13"

# The leading digit picks the number sets of the left half: every one of them, by mouse.
for leading in {0..9}; do
    draw_and_check 13 "$leading${sample_digits:leading:11}"
done

long_digits=$(printf '1234567890%.0s' {1..26})
expect_message 8 "" "$digits_message" Return
expect_message 8 12a4567 "$digits_message" space
expect_message 8 " 1234567" "$digits_message" click
expect_message 8 "1234567 " "$digits_message" Return
expect_message 8 +1234567 "$digits_message" space
expect_message 8 -1234567 "$digits_message" click
expect_message 8 1234.567 "$digits_message" Return
expect_message 8 12345e7 "$digits_message" space
expect_message 8 "${long_digits:0:256}" "$digits_message" click
expect_message 8 "${long_digits:0:255}" "$ean8_message" Return
expect_message 8 123456 "$ean8_message" space
expect_message 8 12345678 "$ean8_message" click
expect_message 8 123456789012 "$ean8_message" Return
expect_message 13 123456789012a "$digits_message" space
expect_message 13 12345678901 "$ean13_message" click
expect_message 13 1234567890123 "$ean13_message" Return
expect_message 13 1234567 "$ean13_message" space

expect_three_distinct_messages
expect_close_ends_program

echo "desktop: $checks checks passed; $decoded symbols decoded by zbarimg, $exact of them" \
    "pixel-exact, $boxes message boxes"
