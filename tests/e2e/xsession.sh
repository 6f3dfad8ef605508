# Shared by the desktop test and the screenshot script: a private X server and project1 in it.
# Source it, then call start_x_server, start_project1 and, at the end, stop_x_session.

x_work=""
x_server_pid=""
project1_pid=""
main_window=""
# Screen position of the main window's client area (no window manager, so no decorations).
window_x=0
window_y=0
# The window's scale in per cent (200 when Qt draws it at 200 %), and the whole number of screen
# pixels a side that each picture pixel then takes. Positions below are in layout pixels; the
# helpers scale them.
ui_percent=100
picture_scale=1
# A layout position or size in screen pixels.
scaled() {
    echo $(($1 * ui_percent / 100))
}

fail() {
    echo "FAIL: $*" >&2
    if [[ -n $project1_pid ]] && ! kill -0 "$project1_pid" 2>/dev/null; then
        local status=0
        wait "$project1_pid" || status=$?
        echo "project1 had already ended, with status $status" >&2
        project1_pid=""
    fi
    exit 1
}

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null ||
            fail "$tool is missing (scripts/deps.sh --test installs it)"
    done
}

# Counts and prints each check that passed.
checks=0
pass() {
    checks=$((checks + 1))
    echo "ok $checks - $*"
}

# Ends the process whose id the variable named $1 holds, if it still runs, and empties the
# variable: `stop_process clipboard_pid`.
stop_process() {
    local -n process_id=$1
    [[ -n $process_id ]] || return 0
    kill "$process_id" 2>/dev/null || true
    wait "$process_id" 2>/dev/null || true
    process_id=""
}

# A work folder of the test's own, `work`: removed when the test passes, kept with its
# screenshots and logs when it fails. At exit what the test started besides project1 and the X
# server ends first, each argument a function to call or a variable holding a process's id;
# stop_x_session ends project1 and the X server after them.
open_work_folder() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/project1-$1.XXXXXX")
    shift
    at_exit=("$@")
    trap close_work_folder EXIT
    trap 'exit 130' INT TERM
}
close_work_folder() {
    local status=$? name
    for name in "${at_exit[@]}"; do
        if declare -F "$name" >/dev/null; then "$name"; else stop_process "$name"; fi
    done
    stop_x_session
    if ((status == 0)); then
        rm -rf --one-file-system "$work"
    else
        echo "screenshots and logs kept in $work" >&2
    fi
}

# How long a wait for the program's answer may take before the test calls the program hung, in
# seconds: long, as a busy machine is slow, and a passing test never waits it out. (Waits that
# retry their action on failure wait less.)
patience=30

# Polls a command every tenth of a second until it succeeds or the time runs out.
wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# Starts Xvfb on a display number it picks itself among the free ones, reachable only through
# its local socket and only with a fresh cookie. The screen holds the window at 200 %, or is
# the size given after the folder ("2800x1400"); -noreset keeps root window properties such as
# Xft.dpi while no client is connected.
start_x_server() {
    x_work=$1
    local size=${2:-2100x1100} cookie
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    export XAUTHORITY=$x_work/xauthority
    # A wildcard entry (family ffff, no address, no display number) fits whatever display the
    # server picks; the hex name is MIT-MAGIC-COOKIE-1.
    echo "ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 $cookie" |
        xauth -q -f "$XAUTHORITY" nmerge - 2>/dev/null
    Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 "${size}x24" -dpi 96 -nolisten tcp -noreset \
        3>"$x_work/display" >"$x_work/xvfb.log" 2>&1 &
    x_server_pid=$!
    wait_for 20 grep -q '[0-9]' "$x_work/display" ||
        fail "Xvfb did not start: $(cat "$x_work/xvfb.log")"
    export DISPLAY=:$(tr -dc 0-9 <"$x_work/display")
    export XDG_RUNTIME_DIR=$x_work/runtime
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

find_main_window() {
    main_window=$(xdotool search --onlyvisible --name '^EAN-8 & EAN-13 $' 2>/dev/null | head -1)
    [[ -n $main_window ]]
}

# Starts the program, given as a command and its arguments (wine PROGRAM.exe for Windows), and
# finds its window: window_x, window_y, window_width, window_height.
start_project1() {
    "$@" >"$x_work/project1.log" 2>&1 &
    project1_pid=$!
    wait_for 20 find_main_window ||
        fail "the main window did not appear: $(cat "$x_work/project1.log")"
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$main_window")"
    window_x=$X
    window_y=$Y
    window_width=$WIDTH
    window_height=$HEIGHT
}

# Ends project1, if it still runs, leaving the X server for the next start.
stop_project1() {
    stop_process project1_pid
}

# Ends whatever of project1 and Xvfb is still running.
stop_x_session() {
    stop_process project1_pid
    stop_process x_server_pid
}

# Where each control stands, from the one table the window tests measure against
# (tests/window.txt): place_left[NAME], place_top[NAME], place_width[NAME], place_height[NAME], in
# the client area (for TForm1, its place on the screen and its size).
declare -A place_left place_top place_width place_height
while IFS='|' read -r kind name left top width height _; do
    [[ $kind == place ]] || continue
    place_left[$name]=$left place_top[$name]=$top
    place_width[$name]=$width place_height[$name]=$height
done <"$(dirname "${BASH_SOURCE[0]}")/../window.txt"
((${#place_left[@]} > 0)) || { echo "xsession.sh: no place rows in tests/window.txt" >&2; exit 1; }
centre_x() {
    echo $((place_left[$1] + place_width[$1] / 2))
}
centre_y() {
    echo $((place_top[$1] + place_height[$1] / 2))
}

# Points to click in the client area: the middle of each control. The radio points are the
# centres of the style's round indicators, 7 pixels in from the buttons' left and halfway down,
# which carry a dark dot when selected.
declare -A radio_y=([8]=$(centre_y RadioButton1) [13]=$(centre_y RadioButton2))
radio_x=$((place_left[RadioButton1] + 7))
edit_x=$(centre_x Edit1) edit_y=$(centre_y Edit1)
draw_x=$(centre_x Button1) draw_y=$(centre_y Button1)
clear_x=$(centre_x Button2) clear_y=$(centre_y Button2)
close_x=$(centre_x Button3) close_y=$(centre_y Button3)

# A screenshot of the screen area W x H at X,Y into FILE (png:- for the standard output).
# Usage: shoot_area W H X Y FILE
shoot_area() {
    import -window root -crop "$1x$2+$3+$4" +repage "$5"
}

# Sets X, Y, WIDTH and HEIGHT to a window's place and size on the screen.
window_geometry() {
    local SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
}

# Screen pixel as "r g b", read from a fresh screenshot.
pixel_at() {
    shoot_area 1 1 $((window_x + $(scaled "$1"))) $((window_y + $(scaled "$2"))) png:- |
        convert - -depth 8 txt:- |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

is_dark() {
    local r g b
    read -r r g b < <(pixel_at "$1" "$2")
    ((r < 128 && g < 128 && b < 128))
}

# Fusion draws the focused input with a blue top border.
input_has_focus() {
    local r g b
    read -r r g b < <(pixel_at "$edit_x" 8)
    ((b > r + 40))
}

# Without a window manager nobody hands out keyboard focus, so we give it.
focus_main_window() {
    xdotool windowfocus --sync "$main_window"
}

select_symbology() {
    local attempt
    for attempt in 1 2 3; do
        click_at "$radio_x" "${radio_y[$1]}"
        wait_for 5 is_dark "$radio_x" "${radio_y[$1]}" && return 0
    done
    fail "clicking the EAN-$1 radio button does not select it"
}

# Replaces the input's text by typing, the way a user would.
type_input() {
    local text=$1 attempt
    for attempt in 1 2 3; do
        click_at "$edit_x" "$edit_y"
        focus_main_window
        wait_for 5 input_has_focus && break
        ((attempt < 3)) || fail "the input does not take the keyboard focus"
    done
    xdotool key ctrl+a BackSpace
    [[ -z $text ]] || xdotool type --delay 4 -- "$text"
}

# Clicks at a point given relative to the main window's client area.
click_at() {
    xdotool mousemove --sync $((window_x + $(scaled "$1"))) $((window_y + $(scaled "$2"))) click 1
}

# Saves the picture (each of its pixels picture_scale screen pixels a side) at the picture
# area's top-left corner, as it is on the screen now.
shoot_picture_into() {
    local s=$picture_scale
    shoot_area $((place_width[Image1] * s)) $((place_height[Image1] * s)) \
        $((window_x + $(scaled "${place_left[Image1]}"))) \
        $((window_y + $(scaled "${place_top[Image1]}"))) "$1"
}

press_draw() {
    click_at "$draw_x" "$draw_y"
}
