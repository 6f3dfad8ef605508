#!/usr/bin/env bash
# Drives project1 as a user would, in a private X server: keyboard and mouse through xdotool,
# screenshots through ImageMagick, symbols read back by zbarimg. Needs no display of its own.
# Every symbol on screen must also equal, pixel for pixel, its reference picture in
# tests/pictures.
# Usage: desktop.sh PATH/TO/project1
set -euo pipefail

program=${1:?usage: desktop.sh PATH/TO/project1}
source "$(dirname "$0")/xsession.sh"
require_tools Xvfb xauth xdotool xprop import convert compare identify zbarimg xclip bc

clipboard_pid=""
selection_pid=""
open_work_folder desktop clipboard_pid selection_pid

# Another program holding X11 selection $1 (clipboard or primary) with the text of file $2, its
# process id in the variable named $3. It holds it once the selection is offered as xclip offers
# it: until then an earlier owner may answer, as the input does for the primary selection with
# the text it selected and then deleted.
hold_selection() {
    local selection=$1 file=$2
    local -n holder=$3
    stop_process "$3"
    xclip -selection "$selection" -in -quiet <"$file" >/dev/null 2>&1 &
    holder=$!
    wait_for "$patience" offered_by_xclip "$selection" ||
        fail "xclip does not take the $selection selection"
}

offered_by_xclip() {
    [[ $(xclip -selection "$1" -out -target TARGETS 2>/dev/null | sort | xargs) == "TARGETS UTF8_STRING" ]]
}

# Another program holding the clipboard with the text of file $1, until stop_clipboard; a middle
# click pastes the same text from the primary selection.
held_file=""
hold_clipboard() {
    held_file=$1
    hold_selection clipboard "$1" clipboard_pid
}

# Pastes into the emptied input by Ctrl+V, by the context menu's Paste (its mnemonic P), or by a
# middle click, which pastes the primary selection: another program takes it once the input is
# emptied, as selecting the input's old text to delete it made the input its owner.
paste_input() {
    type_input ""
    # Off the point type_input clicked at, since xdotool waits for the pointer to move.
    local x=$((window_x + $(scaled $((edit_x + 20))))) y=$((window_y + $(scaled "$edit_y")))
    case $1 in
    keyboard) xdotool key ctrl+v ;;
    menu)
        # Qt reads the whole clipboard before it opens the menu, to know whether Paste can be
        # chosen: with 100 MB held by another program, seconds on a busy machine.
        xdotool mousemove --sync "$x" "$y" click 3
        wait_for 120 eval 'xdotool search --onlyvisible --class project1 | (($(wc -l) > 1))' ||
            fail "no context menu on the input within 120 s"
        xdotool key p
        ;;
    middle)
        # Selecting the old text made the input the primary selection's owner, once Qt has
        # handled the keys: until the input shows empty, the other program's claim could come
        # first and the middle click paste the old text back.
        wait_for 30 eval '! input_shows_text' || fail "the input is not emptied within 30 s"
        hold_selection primary "$held_file" selection_pid
        xdotool mousemove --sync "$x" "$y" click 2
        ;;
    esac
}

source "$(dirname "$0")/checks.sh"
source "$(dirname "$0")/paste.sh"

# The OK button stands at the right of the box.
ok_button_x() {
    echo $(($1 - 50))
}

start_x_server "$work"
start_project1 "$program"
echo "# project1 on display $DISPLAY, client area at $window_x,$window_y"
# No window manager moves it: it is where it was laid out.
((window_x == place_left[TForm1] && window_y == place_top[TForm1])) ||
    fail "the window's client area is at $window_x,$window_y, not at" \
        "${place_left[TForm1]},${place_top[TForm1]}"
pass "the window opens at $window_x,$window_y"

expect_white_framed "at start"

# The window carries the application icon, in the renderings a taskbar picks from.
window_has_icon() {
    xprop -id "$main_window" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (16 x 16)'
}
wait_for "$patience" window_has_icon || fail "the window carries no 16-pixel _NET_WM_ICON"
pass "the window carries its icon (_NET_WM_ICON)"

# Keyboard only: the focus starts on the selected "EAN-8"; Tab reaches the input, then "Draw".
focus_main_window
is_dark "$radio_x" "${radio_y[8]}" || fail "EAN-8 is not selected at start"
xdotool key Tab
wait_for "$patience" input_has_focus || fail "Tab from EAN-8 does not reach the input"
xdotool type --delay 4 1234567
xdotool key Tab space
expect_symbol EAN-8:12345670 "keyboard, EAN-8 1234567"

click_at "$clear_x" "$clear_y"
expect_white_framed "Clear after EAN-8"

# Enter in the input does nothing; Enter on the focused Draw button presses it. Pressed before
# the last digit, an Enter that drew would refuse the six digits in a message box, which would
# take the keys after it: only when it did nothing does the seventh digit go in and Draw draw.
type_input 963850
xdotool key Return
xdotool type --delay 4 7
xdotool key Tab Return
expect_symbol EAN-8:96385074 "keyboard, Enter in the input does nothing, Enter on Draw draws"
no_message_box || fail "Enter in the input opened a message box"


expect_ean13_by_mouse

# Every refused input of the table marked for the screen, its box closed each way in turn.
expect_messages screen Return space click

expect_three_distinct_messages

# Pasted from another program: first lines, 100,000 digits and 100 MB; by a middle click, the
# first lines and 100,000 digits.
expect_pastes keyboard menu
expect_first_line_pasted middle
expect_long_paste middle "$work/digits-100000.txt" "100,000 digits"
stop_process selection_pid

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

# Where the window's texts stand, each a part of the window ("W H X Y") inside its control of
# tests/window.txt: the instructions, their box; a radio button's caption, right of its
# indicator; a button's caption, inside its 2-pixel frame; the credit line, which grows with its
# text, from its place to the window's corner.
part_of() {
    local name=$1 inset=$2 left_inset=${3:-$2}
    echo "$((place_width[$name] - left_inset - inset)) $((place_height[$name] - 2 * inset))" \
        "$((place_left[$name] + left_inset)) $((place_top[$name] + inset))"
}
declare -A text_parts=(
    [instructions]="$(part_of Label2 0)" [Draw]="$(part_of Button1 2)"
    [Clear]="$(part_of Button2 2)" [Close]="$(part_of Button3 2)"
    [EAN-8]="$(part_of RadioButton1 0 20)" [EAN-13]="$(part_of RadioButton2 0 20)"
    [credit]="$((place_width[TForm1] - place_left[Label1])) $((place_height[TForm1] -
        place_top[Label1])) ${place_left[Label1]} ${place_top[Label1]}")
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
    local width=$window_width height=$window_height w=${place_width[TForm1]} h=${place_height[TForm1]}
    # Qt rounds a fractional size either way.
    ((width * 100 / ui_percent == w || (width + 1) * 100 / ui_percent == w)) &&
        ((height * 100 / ui_percent == h || (height + 1) * 100 / ui_percent == h)) ||
        fail "$label: the window is ${width}x$height, not ${w}x$h at $ui_percent %"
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
