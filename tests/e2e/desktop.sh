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
require_tools Xvfb xauth xdotool xprop import convert compare identify zbarimg xclip

work=$(mktemp -d "${TMPDIR:-/tmp}/project1-desktop.XXXXXX")
clipboard_pid=""
finish() {
    local status=$?
    stop_clipboard
    stop_x_session
    if ((status == 0)); then
        rm -rf "$work"
    else
        echo "screenshots and logs kept in $work" >&2
    fi
}
trap finish EXIT
trap 'exit 130' INT TERM

# Another program holding the clipboard with the text of file $1, until stop_clipboard.
stop_clipboard() {
    [[ -n $clipboard_pid ]] || return 0
    kill "$clipboard_pid" 2>/dev/null || true
    wait "$clipboard_pid" 2>/dev/null || true
    clipboard_pid=""
}
hold_clipboard() {
    stop_clipboard
    xclip -selection clipboard -in -quiet <"$1" >/dev/null 2>&1 &
    clipboard_pid=$!
    wait_for 5 eval '[[ -n $(xclip -selection clipboard -out -target TARGETS 2>/dev/null) ]]' ||
        fail "xclip does not take the clipboard"
}

# Pastes with Ctrl+V into the emptied input.
paste_input() {
    type_input ""
    xdotool key ctrl+v
}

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
# No window manager moves it: it is where it was laid out.
((window_x == 432 && window_y == 205)) ||
    fail "the window's client area is at $window_x,$window_y, not at 432,205"
pass "the window opens at 432,205"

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

# Enter in the input does nothing; Enter on the focused Draw button presses it.
type_input 9638507
xdotool key Return
sleep 0.3
picture_is_white_framed || fail "Enter in the input changed the picture ($last_picture)"
xdotool key Tab Return
expect_symbol EAN-8:96385074 "keyboard, Enter on Draw, EAN-8 9638507"

# A copied code brings its line break along; only the first line goes in.
printf '1234567\n' >"$work/copied-code.txt"
hold_clipboard "$work/copied-code.txt"
paste_input
click_at "$draw_x" "$draw_y"
expect_symbol EAN-8:12345670 "pasted '1234567' and a line break"
stop_clipboard

click_at "$clear_x" "$clear_y"
expect_white_framed "Clear after the pasted code"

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

# 100 MB of digits from another program's clipboard: the input takes what it holds, the
# program's memory stays small, and Draw answers as for any input beyond 255 characters.
head -c 100000000 /dev/zero | tr '\0' 7 >"$work/huge.txt"
hold_clipboard "$work/huge.txt"
rm "$work/huge.txt"
input_shows_text() {
    local minimum
    minimum=$(import -window root -crop "150x13+$((window_x + 423))+$((window_y + 12))" \
        -colorspace Gray -format '%[fx:minima]' info:)
    awk -v m="$minimum" 'BEGIN {exit !(m < 0.5)}'
}
paste_input
wait_for 30 input_shows_text || fail "the input shows nothing 30 seconds after the 100 MB paste"
peak_kb=$(awk '/^VmHWM/ {print $2}' "/proc/$project1_pid/status")
((peak_kb < 200 * 1024)) || fail "peak resident memory $peak_kb kB after a 100 MB paste"
stop_clipboard
click_at "$draw_x" "$draw_y"
wait_for 5 find_message_box || fail "100 MB pasted: no message box after Draw"
read_message_box
[[ $message_signature == "${signature_of[$digits_message]}" ]] ||
    fail "100 MB pasted: the box shows another message than '$digits_message'"
dismiss_message_box Return
focus_main_window
pass "100 MB pasted: peak resident memory $((peak_kb / 1024)) MB, Draw answers '$digits_message'"

expect_close_ends_program

# A display that cannot be opened: one line that says so, and status 1.
dead=1000
while [[ -e /tmp/.X11-unix/X$dead ]]; do dead=$((dead + 1)); done
status=0
DISPLAY=:$dead "$program" >"$work/dead-display.out" 2>"$work/dead-display.err" || status=$?
((status == 1)) || fail "on the dead display :$dead project1 ended with status $status"
[[ $(wc -l <"$work/dead-display.err") -eq 1 && ! -s "$work/dead-display.out" ]] ||
    fail "on the dead display :$dead project1 said more than one line: $(cat "$work/dead-display.err")"
grep -q "display \":$dead\"" "$work/dead-display.err" ||
    fail "the line does not name the display: $(cat "$work/dead-display.err")"
pass "a dead display: status 1 and one line, $(cat "$work/dead-display.err")"

echo "desktop: $checks checks passed; $decoded symbols decoded by zbarimg, $exact of them" \
    "pixel-exact, $boxes message boxes; peak memory after a 100 MB paste $((peak_kb / 1024)) MB"
