#!/usr/bin/env bash
# Drives project1 as a user would, in a private X server: keyboard and mouse through xdotool,
# screenshots through ImageMagick, symbols read back by zbarimg. Needs no display of its own.
# Every symbol on screen must also equal, pixel for pixel, its reference picture in
# tests/pictures.
# Usage: desktop.sh PATH/TO/project1
set -euo pipefail

program=${1:?usage: desktop.sh PATH/TO/project1}
source "$(dirname "$0")/xsession.sh"
require_tools Xvfb xauth xdotool xprop import convert compare identify zbarimg xclip

clipboard_pid=""
open_work_folder desktop clipboard_pid

# Another program holding the clipboard with the text of file $1, until stop_clipboard.
hold_clipboard() {
    stop_clipboard
    xclip -selection clipboard -in -quiet <"$1" >/dev/null 2>&1 &
    clipboard_pid=$!
    wait_for 5 eval '[[ -n $(xclip -selection clipboard -out -target TARGETS 2>/dev/null) ]]' ||
        fail "xclip does not take the clipboard"
}

# Pastes into the emptied input by Ctrl+V, or by the context menu's Paste (its mnemonic P).
paste_input() {
    type_input ""
    case $1 in
    keyboard) xdotool key ctrl+v ;;
    menu)
        # Off the point type_input clicked at, since xdotool waits for the pointer to move.
        xdotool mousemove --sync $((window_x + $(scaled $((edit_x + 20))))) \
            $((window_y + $(scaled "$edit_y"))) click 3
        wait_for 5 eval 'xdotool search --onlyvisible --class project1 | (($(wc -l) > 1))' ||
            fail "no context menu on the input"
        xdotool key p
        ;;
    esac
}

source "$(dirname "$0")/checks.sh"
source "$(dirname "$0")/paste.sh"

# The OK button stands at the right of the box.
ok_button_x() {
    echo $(($1 - 50))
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


expect_ean13_by_mouse

# Every refused input of the table marked for the screen, its box closed each way in turn.
expect_messages screen Return space click

expect_three_distinct_messages

# Pasted from another program: first lines, 100,000 digits and 100 MB.
expect_pastes keyboard menu

expect_close_ends_program

# --- The same picture on every machine, at every scale ---

# The leading digits' symbols and EAN-8 once more, each compared with its reference.
draw_every_case() {
    draw_and_check 8 1234567
    for code in $(reference_codes 13); do
        draw_and_check 13 "$code"
    done
}

# The dark ink of the text in a part of the window ("W H X Y" in layout pixels), as ImageMagick's
# bounding box "WxH+X+Y" in screen pixels relative to that part.
text_ink() {
    local w h x y
    read -r w h x y < <(for n in "$@"; do scaled "$n"; done | xargs)
    import -window root -crop "${w}x$h+$((window_x + x))+$((window_y + y))" \
        +repage png:- | convert - -colorspace Gray -threshold 45% -format '%@' info:
}

# Where the window's texts stand: the instructions, the radio buttons' and buttons' captions and
# the credit line, each a part of the window inside its control.
declare -A text_parts=(
    [instructions]="288 256 8 2" [EAN-8]="74 36 332 10" [EAN-13]="74 40 332 52"
    [Draw]="71 21 419 42" [Clear]="71 21 506 42" [Close]="71 21 10 270" [credit]="117 17 470 280")
declare -A unscaled_ink
record_texts() {
    local part
    for part in "${!text_parts[@]}"; do
        unscaled_ink[$part]=$(text_ink ${text_parts[$part]})
    done
}

# Every text grew with the layout (its ink as much wider and higher as the window, give or take
# 15 %) and stands whole inside its part of the window: clipped text would reach the part's
# right or bottom edge.
expect_texts_scaled() {
    local context=$1 part w h x y ink iw ih ix iy uw uh p=$ui_percent
    for part in "${!text_parts[@]}"; do
        read -r w h x y <<<"${text_parts[$part]}"
        w=$(scaled "$w") h=$(scaled "$h")
        ink=$(text_ink ${text_parts[$part]})
        IFS='x+' read -r iw ih ix iy <<<"$ink"
        IFS='x+' read -r uw uh _ _ <<<"${unscaled_ink[$part]}"
        ((ix + iw < w && iy + ih < h)) ||
            fail "$context: the $part text reaches the edge of its place ($ink of ${w}x$h)"
        ((iw * 100 * 100 >= uw * p * 85 && iw * 100 * 100 <= uw * p * 115 &&
            ih * 100 * 100 >= uh * p * 85 && ih * 100 * 100 <= uh * p * 115)) ||
            fail "$context: the $part text is $ink, unscaled ${unscaled_ink[$part]}"
    done
    pass "$context: instructions and captions grown to $p %, none clipped"
}

# Starts project1 again, as LABEL says, with extra environment (NAME=VALUE ...), expecting the
# window at PERCENT of its size.
# Usage: restart_project1 LABEL PERCENT [NAME=VALUE...]
restart_project1() {
    local label=$1
    ui_percent=$2
    picture_scale=$((ui_percent / 100))
    shift 2
    stop_project1
    start_project1 env "$@" "$program"
    local width=$window_width height=$window_height
    # Qt rounds a fractional size either way.
    ((width * 100 / ui_percent == 587 || (width + 1) * 100 / ui_percent == 587)) &&
        ((height * 100 / ui_percent == 297 || (height + 1) * 100 / ui_percent == 297)) ||
        fail "$label: the window is ${width}x$height, not 587x297 at $ui_percent %"
    pass "$label: window ${width}x$height"
}

# With no font but one unrelated face, the picture is still the reference, pixel for pixel: its
# digits come from the font inside the program.
fonts=$work/fonts
mkdir -p "$fonts/files"
ln -s "$(fc-match -f '%{file}' 'DejaVu Serif')" "$fonts/files/"
printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n%s\n' \
    "<fontconfig><dir>$fonts/files</dir><cachedir>$fonts/cache</cachedir></fontconfig>" \
    >"$fonts/fonts.conf"
one_face=$(FONTCONFIG_FILE=$fonts/fonts.conf fc-list : family | sort -u)
[[ $(wc -l <<<"$one_face") == 1 ]] || fail "the one-face fontconfig shows: $one_face"
restart_project1 "only $one_face installed" 100 FONTCONFIG_FILE="$fonts/fonts.conf"
draw_every_case

# At 200 %, by Qt's variables and by a display that only announces 192 dpi (Xft.dpi, no Qt
# variable): layout, texts and picture grow together.
restart_project1 "all fonts, unscaled" 100
record_texts
for scaling in QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS=2 Xft.dpi=192; do
    if [[ $scaling == Xft.dpi=* ]]; then
        xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t192')"
        restart_project1 "$scaling" 200
    else
        restart_project1 "$scaling" 200 "$scaling"
    fi
    expect_texts_scaled "$scaling"
    draw_and_check 13 590123412345
    draw_and_check 8 1234567
done
xprop -root -remove RESOURCE_MANAGER

# At 150 % the picture keeps one screen pixel a picture pixel: crisp, only smaller than its area.
restart_project1 QT_SCALE_FACTOR=1.5 150 QT_SCALE_FACTOR=1.5
expect_texts_scaled QT_SCALE_FACTOR=1.5
draw_and_check 13 590123412345
draw_and_check 8 1234567
stop_project1

echo "desktop: $checks checks passed; $decoded symbols decoded by zbarimg, $exact of them" \
    "pixel-exact, $boxes message boxes$paste_figures"
