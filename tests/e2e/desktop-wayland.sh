#!/usr/bin/env bash
# Drives project1 on Wayland as a keyboard user would: a headless sway (wlroots, pixman
# renderer, no input devices and no Xwayland) run by an unprivileged user, keys through wtype,
# screenshots through grim, the clipboard held by wl-copy, symbols read back by zbarimg and
# compared pixel for pixel with their reference pictures. Needs no display of its own; run as root.
# Usage: desktop-wayland.sh PATH/TO/project1
set -euo pipefail

program=${1:?usage: desktop-wayland.sh PATH/TO/project1}
source "$(dirname "$0")/xsession.sh"
require_tools sway swaymsg grim wtype wl-copy wl-paste jq setpriv convert compare zbarimg bc

sway_pid=""
clipboard_pid=""
open_work_folder desktop-wayland clipboard_pid project1_pid sway_pid

# The compositor runs as nobody in a runtime folder of its own; the test's clients (root) reach
# its socket by path.
start_sway() {
    local runtime=$work/sway-runtime
    mkdir -m 700 "$runtime"
    chown nobody: "$runtime"
    cat >"$work/sway.conf" <<'CONF'
xwayland disable
output HEADLESS-1 resolution 2100x1100 position 0 0 scale 1
default_border none
default_floating_border none
for_window [app_id=".*"] floating enable
CONF
    # The main window where its description places it.
    printf 'for_window [title="^EAN-8 & EAN-13 $"] move position %d %d\n' \
        "${place_left[TForm1]}" "${place_top[TForm1]}" >>"$work/sway.conf"
    chmod 644 "$work/sway.conf"
    chmod 755 "$work"
    env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
        WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        setpriv --reuid=nobody --regid=nogroup --clear-groups sway -c "$work/sway.conf" \
        >"$work/sway.log" 2>&1 &
    sway_pid=$!
    wait_for 20 eval '[[ -S $runtime/wayland-1 ]] && compgen -G "$runtime/sway-ipc.*" >/dev/null' ||
        fail "sway did not start: $(cat "$work/sway.log")"
    export WAYLAND_DISPLAY=$runtime/wayland-1
    SWAYSOCK=$(compgen -G "$runtime/sway-ipc.*")
    export SWAYSOCK
    export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=wayland
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset DISPLAY
}
# The tree of windows, as sway sees it, filtered by jq.
windows() {
    swaymsg -t get_tree -r | jq -r "[.. | objects | select(.type == \"floating_con\")] | $1"
}

find_main_window() {
    main_window=$(windows 'map(select(.name == "EAN-8 & EAN-13 ")) | .[0].id // empty')
    [[ -n $main_window ]]
}

window_geometry() {
    read -r X Y WIDTH HEIGHT < <(windows "map(select(.id == $1)) | .[0].rect |
        \"\\(.x) \\(.y) \\(.width) \\(.height)\"")
}

# Keys in one wtype run, a harmless Shift first and then a pause: each run is a new virtual
# keyboard, and keys that reach the program before it has taken in the keyboard's keymap are
# lost, the more often the busier the machine (seen under load without the pause).
keys() {
    wtype -k Shift_L -s 200 "$@"
    sleep 0.1
}

# Where the keyboard focus is, followed through Tab: the input, Draw, Clear, Close, the radio
# buttons. It starts on the radio buttons; a message box gives it back to Draw.
tab_order=(input draw clear close radio)
focus=radio
focus_on() {
    local from to tabs=() i
    for i in "${!tab_order[@]}"; do
        [[ ${tab_order[i]} == "$focus" ]] && from=$i
        [[ ${tab_order[i]} == "$1" ]] && to=$i
    done
    for ((i = (to - from + 5) % 5; i > 0; i--)); do tabs+=(-k Tab); done
    ((${#tabs[@]} == 0)) || keys "${tabs[@]}"
    focus=$1
}

start_project1() {
    "$program" >"$work/project1.log" 2>&1 &
    project1_pid=$!
    wait_for 20 find_main_window ||
        fail "the main window did not appear: $(cat "$work/project1.log")"
    local X Y WIDTH HEIGHT
    window_geometry "$main_window"
    window_x=$X window_y=$Y
    focus=radio
    # The new window must have the keyboard, shown by a digit typed after Tab. (Fusion marks
    # the focused input only in an active window, which Qt does not see here.)
    focus_on input
    keys 8
    wait_for "$patience" input_shows_text || fail "Tab from EAN-8 and a digit do not reach the input"
    keys -k BackSpace
}

shoot_area() {
    local out=$5
    [[ $out != png:- ]] || out=-
    grim -g "$3,$4 $1x$2" "$out"
}

# The picture at the output's scale: picture_scale screen pixels a side for each of its pixels.
shoot_picture_into() {
    local x=$((window_x + place_left[Image1])) y=$((window_y + place_top[Image1]))
    grim -g "$x,$y ${place_width[Image1]}x${place_height[Image1]}" "$1"
}

focus_main_window() {
    swaymsg -q "[con_id=$main_window] focus"
}

click_at() {
    fail "no pointer in this compositor: click_at $*"
}

type_input() {
    focus_on input
    keys -M ctrl -k a -m ctrl -k BackSpace
    # After "--" a text that starts with "-" is typed, not taken for an option.
    [[ -z $1 ]] || keys -- "$1"
}

press_draw() {
    focus_on draw
    keys -k space
}

# Arrow keys move the choice within the group.
select_symbology() {
    local arrow=Up
    ((${1} == 13)) && arrow=Down
    is_dark "$radio_x" "${radio_y[$1]}" && return 0
    focus_on radio
    keys -k "$arrow"
    wait_for "$patience" is_dark "$radio_x" "${radio_y[$1]}" || fail "$arrow does not select EAN-$1"
}

ok_button_x() {
    echo $(($1 - 50))
}


source "$(dirname "$0")/checks.sh"
source "$(dirname "$0")/paste.sh"

find_message_box() {
    message_box=$(windows 'map(select(.name == "project1")) | .[0].id // empty')
    [[ -n $message_box ]]
}
no_message_box() {
    ! find_message_box
}
dismiss_message_box() {
    keys -k "$1"
    wait_for "$patience" no_message_box || fail "OK ($1) does not close the message box"
    focus=draw
}

hold_clipboard() {
    stop_clipboard
    wl-copy --foreground <"$1" >/dev/null 2>&1 &
    clipboard_pid=$!
    wait_for "$patience" eval 'wl-paste --list-types 2>/dev/null | grep -q text/plain' ||
        fail "wl-copy does not take the clipboard"
}
paste_input() {
    type_input ""
    keys -M ctrl -k v -m ctrl
}

start_sway
start_project1
echo "# project1 on Wayland ($WAYLAND_DISPLAY), client area at $window_x,$window_y"
expect_white_framed "at start"

# By keyboard only: digits, Tab to Draw, Space.
keys 1234567
focus_on draw
keys -k space
expect_symbol EAN-8:12345670 "keyboard, EAN-8 1234567"
draw_and_check 13 590123412345
for code in 0739405182669 4051826605142 9660514739288; do
    draw_and_check 13 "$code"
done

# One case of each message: the engine's and the X11 window's tests take the rest.
expect_messages screen --one-a-message Return space
expect_three_distinct_messages

expect_pastes keyboard

# At an output scale of 2 the picture is drawn at 2 x 2 blocks, crisp.
stop_project1
swaymsg -q output HEADLESS-1 scale 2
picture_scale=2
start_project1
draw_and_check 13 590123412345
draw_and_check 8 1234567

echo "desktop_wayland: $checks checks passed; $decoded symbols decoded by zbarimg, $exact of them" \
    "pixel-exact, $boxes message boxes$paste_figures"
