#!/usr/bin/env bash
# Drives project1.exe as a user would, under Wine in a private X server and a fresh Wine prefix:
# keyboard and mouse through xdotool, screenshots through ImageMagick, symbols read back by
# zbarimg. Every symbol must equal, pixel for pixel, the same code drawn by the Linux build's
# render_picture, printed digits included.
# Usage: desktop-windows.sh PATH/TO/project1.exe PATH/TO/render_picture
set -euo pipefail

program=${1:?usage: desktop-windows.sh PATH/TO/project1.exe PATH/TO/render_picture}
render_picture=${2:?usage: desktop-windows.sh PATH/TO/project1.exe PATH/TO/render_picture}
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/wine.sh"
require_tools Xvfb xauth xdotool xprop import convert compare zbarimg wine wineserver wineboot

open_work_folder desktop-windows stop_wine

# A failure keeps the whole screen as it was, beside the pictures.
eval "shared_$(declare -f fail)"
fail() {
    [[ -z ${DISPLAY:-} ]] || import -window root "$work/failure-screen.png" 2>/dev/null || true
    shared_fail "$@"
}

source "$(dirname "$0")/checks.sh"

# Wine's message box centres its OK button.
ok_button_x() {
    echo $(($1 / 2))
}

# The native controls' places in the client area: the radio buttons' indicator dots, which are
# dark when selected, and the input, buttons as in the Linux window.
radio_x=318
declare -A radio_y=([8]=37 [13]=80)

# Wine activates its windows itself; asking X for the focus only helps it along.
focus_main_window() {
    xdotool windowfocus --sync "$main_window" 2>/dev/null || true
}

# The selected radio button's dot is dark, or blue under the mouse; an empty one is white.
radio_is_selected() {
    local r g b
    read -r r g b < <(pixel_at "$radio_x" "${radio_y[$1]}")
    ((r < 128))
}

select_symbology() {
    local attempt
    for attempt in 1 2 3; do
        click_at "$((radio_x + 20))" "${radio_y[$1]}"
        wait_for 5 radio_is_selected "$1" && return 0
    done
    fail "clicking the EAN-$1 radio button does not select it"
}

# Replaces the input's text by typing, the way a user would.
type_input() {
    click_at "$edit_x" "$edit_y"
    xdotool key End shift+Home BackSpace
    [[ -z $1 ]] || xdotool type --delay 4 -- "$1"
}

convert -size 274x160 xc:white -bordercolor black -border 1 "$white_framed"
start_x_server "$work"
# A fresh prefix takes a while to set up; the program's own start is quick after that.
start_wine_prefix "$work"
start_project1 wine "$program"
echo "# project1.exe under $(wine --version 2>/dev/null) on display $DISPLAY," \
    "client area at $window_x,$window_y"

eval "$(xdotool getwindowgeometry --shell "$main_window" | grep -E '^(WIDTH|HEIGHT)=')"
[[ ${WIDTH}x$HEIGHT == 587x297 ]] || fail "the client area is ${WIDTH}x$HEIGHT, not 587x297"
pass "client area 587 x 297"
expect_white_framed "at start"

# Wine hands the window class's icon to X as _NET_WM_ICON.
xprop -id "$main_window" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (16 x 16)' ||
    fail "the window carries no 16-pixel _NET_WM_ICON"
pass "the window carries its icon (_NET_WM_ICON)"

# Keyboard only, through the dialog manager. The focus starts on the selected "EAN-8"; Tab
# reaches the input, then Draw, where Space presses it.
focus_main_window
radio_is_selected 8 || fail "EAN-8 is not selected at start"
xdotool key Tab
xdotool type --delay 4 1234567
xdotool key Tab space
expect_symbol EAN-8:12345670 "keyboard: Tab, 1234567, Tab, Space"
# Tab on to Clear, where Enter presses it.
xdotool key Tab Return
expect_white_framed "keyboard: Tab, Enter on Clear"
# Back to the input: Enter and Esc there do nothing, no message and no drawing, the text stays.
xdotool key shift+Tab shift+Tab
xdotool type --delay 4 9638507
xdotool key Return Escape
sleep 0.5
no_message_box || fail "Enter or Esc in the input opened a message box"
kill -0 "$project1_pid" 2>/dev/null || fail "Esc ended the program"
expect_white_framed "keyboard: Enter and Esc in the input do nothing"
# Tab cycles: Draw, Clear, Close, round to the selected radio button, the input and Draw again,
# where Space draws the text that Enter and Esc left alone.
xdotool key Tab Tab Tab Tab Tab Tab space
expect_symbol EAN-8:96385074 "keyboard: Tab cycles Draw, Clear, Close, EAN-8 back to the input"

click_at "$clear_x" "$clear_y"
expect_white_framed "Clear after EAN-8"

expect_ean13_by_mouse
draw_and_check 8 7394051

long_digits=$(printf '1234567890%.0s' {1..26})
expect_message 8 "" "$digits_message" Return
expect_message 8 12a4567 "$digits_message" space
expect_message 8 " 1234567" "$digits_message" click
expect_message 8 "${long_digits:0:256}" "$digits_message" Return
expect_message 8 "${long_digits:0:255}" "$ean8_message" Return
expect_message 8 123456 "$ean8_message" space
expect_message 8 12345678 "$ean8_message" click
expect_message 13 12345678901 "$ean13_message" Return
expect_message 13 1234567890123 "$ean13_message" click

expect_three_distinct_messages
expect_close_ends_program

# A renamed copy titles its message boxes with its own name.
cp "$program" "$work/barcodes.exe"
start_project1 wine "$work/barcodes.exe"
message_title=barcodes
expect_message 8 "" "$digits_message" Return
expect_close_ends_program

# At 200 % (192 dpi, read from the registry when the program starts) the program scales itself:
# the layout doubles and every picture pixel is a 2 x 2 block, the bars those of 96 dpi.
wineserver -w
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f \
    >"$work/reg.log" 2>&1 || fail "could not set 192 dpi: $(cat "$work/reg.log")"
wineserver -w
ui_percent=200 picture_scale=2
start_project1 wine "$program"
eval "$(xdotool getwindowgeometry --shell "$main_window" | grep -E '^(WIDTH|HEIGHT)=')"
[[ ${WIDTH}x$HEIGHT == 1174x594 ]] || fail "at 192 dpi the client area is ${WIDTH}x$HEIGHT, not 1174x594"
pass "192 dpi: client area 1174 x 594"
expect_white_framed "192 dpi, at start"
draw_and_check 13 590123412345
draw_and_check 8 1234567
expect_close_ends_program

echo "desktop-windows: $checks checks passed; $decoded symbols decoded by zbarimg, $exact of" \
    "them pixel-exact, $boxes message boxes"
