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

checks=0
decoded=0
exact=0
boxes=0
shots=0
pass() {
    checks=$((checks + 1))
    echo "ok $checks - $*"
}

# Sets shot to a new file name; the numbers keep the screenshots in order.
shot=""
next_shot() {
    shots=$((shots + 1))
    shot=$(printf '%s/%04d-%s.png' "$work" "$shots" "$1")
}

# White inside, with a one-pixel black frame on the outermost rows and columns.
white_framed=$work/white-framed.png
is_white_framed() {
    [[ $(compare -metric AE "$1" "$white_framed" null: 2>&1) == 0 ]]
}

only_black_and_white() {
    local colour
    for colour in $(convert "$1" -unique-colors -depth 8 txt:- | awk 'NR > 1 {print $3}'); do
        [[ $colour == '#000000' || $colour == '#FFFFFF' ]] || return 1
    done
}

last_picture=""
shoot_picture() {
    next_shot picture
    last_picture=$shot
    shoot_picture_into "$last_picture"
}

picture_is_white_framed() {
    shoot_picture
    is_white_framed "$last_picture"
}

picture_decodes_as() {
    shoot_picture
    [[ $(zbarimg --quiet --nodbus "$last_picture" 2>/dev/null) == "$1" ]]
}

expect_white_framed() {
    wait_for 5 picture_is_white_framed ||
        fail "$1: the picture is not white with a black frame ($last_picture)"
    pass "$1: white picture with a black frame"
}

# The symbol must scan as the given symbology and digits and hold nothing but black and white.
expect_symbol() {
    local expected=$1 context=$2
    wait_for 5 picture_decodes_as "$expected" ||
        fail "$context: zbarimg read '$(zbarimg --quiet --nodbus "$last_picture" 2>/dev/null)'," \
            "expected '$expected' ($last_picture)"
    only_black_and_white "$last_picture" ||
        fail "$context: the picture holds colours other than black and white ($last_picture)"
    decoded=$((decoded + 1))
    pass "$context: zbarimg reads $expected"

    local symbology=${expected#EAN-} code=${expected#*:} reference
    symbology=${symbology%%:*}
    reference=$work/reference-$code.png
    "$render_picture" "$symbology" "${code:0:-1}" "$reference" ||
        fail "$context: render_picture could not draw the reference"
    [[ $(compare -metric AE "$last_picture" "$reference" null: 2>&1) == 0 ]] ||
        fail "$context: the picture on screen differs from the reference ($last_picture)"
    exact=$((exact + 1))
    pass "$context: pixel for pixel the reference picture"
}

# Check digit: weights 3 and 1 alternate from the rightmost data digit.
check_digit() {
    local digits=$1 sum=0 weight=3 i
    for ((i = ${#digits} - 1; i >= 0; i--)); do
        sum=$((sum + ${digits:i:1} * weight))
        weight=$((4 - weight))
    done
    echo $(((10 - sum % 10) % 10))
}

message_box=""
find_message_box() {
    message_box=$(xdotool search --onlyvisible --name '^project1$' 2>/dev/null | head -1)
    [[ -n $message_box ]]
}

no_message_box() {
    ! xdotool search --onlyvisible --name '^project1$' >/dev/null 2>&1
}

# The message's look: the box above its button row, once two screenshots in a row agree.
message_signature=""
message_width=0
read_message_box() {
    local X Y WIDTH HEIGHT SCREEN WINDOW previous="" attempt
    eval "$(xdotool getwindowgeometry --shell "$message_box")"
    message_width=$WIDTH
    for attempt in {1..20}; do
        next_shot message
        import -window root -crop "${WIDTH}x$((HEIGHT - 42))+$X+$Y" +repage "$shot"
        message_signature=$(identify -format '%#' "$shot")
        [[ $message_signature == "$previous" ]] && return 0
        previous=$message_signature
        sleep 0.15
    done
    fail "the message box does not settle ($shot)"
}

# OK is the only button; Return and Space press it once it has the focus, or it is clicked.
dismiss_message_box() {
    local how=$1 attempt X Y WIDTH HEIGHT SCREEN WINDOW
    for attempt in 1 2 3; do
        no_message_box && break
        case $how in
        click)
            eval "$(xdotool getwindowgeometry --shell "$message_box")"
            xdotool mousemove --sync $((X + WIDTH - 50)) $((Y + HEIGHT - 24)) click 1
            ;;
        *)
            xdotool windowfocus --sync "$message_box" 2>/dev/null || continue
            sleep 0.2
            xdotool key "$how"
            ;;
        esac
        wait_for 5 no_message_box && break
    done
    no_message_box || fail "OK ($how) does not close the message box"
}

# Data digits for the good symbols, rotated by one place for each case.
sample_digits=73940518266051473928
declare -A signature_of
declare -A width_of

# Draws a good symbol first, so that the bad input has something to clear away.
expect_message() {
    local symbology=$1 input=$2 message=$3 how=$4
    local label="EAN-$symbology, input '${input:0:20}'"
    ((${#input} <= 20)) || label="EAN-$symbology, ${#input} digits"
    draw_and_check "$symbology" "${sample_digits:boxes}${sample_digits:0:boxes}"

    type_input "$input"
    click_at "$draw_x" "$draw_y"
    wait_for 5 find_message_box || fail "$label: no message box titled project1"
    read_message_box
    if [[ -z ${signature_of[$message]:-} ]]; then
        signature_of[$message]=$message_signature
        width_of[$message]=$message_width
    elif [[ ${signature_of[$message]} != "$message_signature" ]]; then
        fail "$label: the box shows another message than the earlier '$message' cases"
    fi
    dismiss_message_box "$how"
    focus_main_window
    boxes=$((boxes + 1))
    pass "$label: box 'project1' ($message), closed by $how"
    expect_white_framed "$label, after the message"
}

# Types the data digits (cut to the symbology's length) and presses Draw with the mouse.
draw_and_check() {
    local symbology=$1 digits
    if ((symbology == 8)); then digits=${2:0:7}; else digits=${2:0:12}; fi
    select_symbology "$symbology"
    type_input "$digits"
    click_at "$draw_x" "$draw_y"
    expect_symbol "EAN-$symbology:$digits$(check_digit "$digits")" "EAN-$symbology $digits"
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

digits_message="Вводите цифры!"
ean8_message="Введите 7 цифр!!!"
ean13_message="Введите 12 цифр!!!"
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

# Three different texts: three different boxes; "12" is wider than "7" in any font.
[[ ${signature_of[$digits_message]} != "${signature_of[$ean8_message]}" &&
    ${signature_of[$digits_message]} != "${signature_of[$ean13_message]}" &&
    ${signature_of[$ean8_message]} != "${signature_of[$ean13_message]}" ]] ||
    fail "two of the three messages look the same"
((width_of[$ean8_message] < width_of[$ean13_message])) ||
    fail "the EAN-8 length message is not the shorter of the two length messages"
pass "three distinct messages, each shown the same way every time"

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

click_at "$close_x" "$close_y"
wait_for 5 eval '! kill -0 "$project1_pid" 2>/dev/null' || fail "Close does not end project1"
status=0
wait "$project1_pid" || status=$?
project1_pid=""
((status == 0)) || fail "project1 ended with status $status after Close"
pass "Close ends project1 with status 0"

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
