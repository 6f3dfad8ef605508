#!/usr/bin/env bash
# Drives project1.exe as a user would, under Wine in a private X server and a fresh Wine prefix:
# keyboard and mouse through xdotool, screenshots through ImageMagick, symbols read back by
# zbarimg. Every symbol must equal, pixel for pixel, its reference picture in tests/pictures,
# printed digits included.
# Usage: desktop-windows.sh PATH/TO/project1.exe
set -euo pipefail

program=${1:?usage: desktop-windows.sh PATH/TO/project1.exe}
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/wine.sh"
require_tools Xvfb xauth xdotool xprop xclip import convert compare zbarimg wine wineserver \
    wineboot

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
# Back to the input: Enter and Esc there do nothing. Pressed before the last digit, an Enter
# that drew would refuse the six digits in a message box, which would take the keys after it,
# and an Esc that closed would end the program: only when both did nothing does the seventh
# digit go in. Tab cycles: Draw, Clear, Close, round to the selected radio button, the input
# and Draw again, where Space draws the text that Enter and Esc left alone.
xdotool key shift+Tab shift+Tab
xdotool type --delay 4 963850
xdotool key Return Escape
xdotool type --delay 4 7
xdotool key Tab Tab Tab Tab Tab Tab space
expect_symbol EAN-8:96385074 "keyboard: Enter and Esc in the input do nothing; Tab cycles" \
    "Draw, Clear, Close, EAN-8 back to the input"
no_message_box || fail "Enter or Esc in the input opened a message box"

click_at "$clear_x" "$clear_y"
expect_white_framed "Clear after EAN-8"

expect_ean13_by_mouse
draw_and_check 8 7394051

# Every refused input of the table marked for the screen, its box closed each way in turn.
expect_messages screen Return space click

expect_three_distinct_messages

# Pastes from another program through the real X clipboard: xclip owns the selection and serves
# it until another owner takes it; Wine hands it to the program as CF_UNICODETEXT.
offer_clipboard() {
    xclip -selection clipboard -in "$1" 2>"$work/xclip.log" ||
        fail "xclip cannot take the clipboard: $(cat "$work/xclip.log")"
}

# Windows of the program on the screen; a context menu is one more.
visible_windows() {
    xdotool search --onlyvisible --pid "$project1_pid" 2>/dev/null | wc -l
}

# Empties the input and the picture (Clear), then pastes by Ctrl+V or by the context menu's
# Paste, chosen by its accelerator P. paste_start is when the paste was asked for.
paste_start=""
paste_by() {
    local how=$1 before
    local start=$EPOCHREALTIME seconds
    click_at "$clear_x" "$clear_y"
    # Wine's edit control takes seconds to let go of a line of 32,767 characters.
    wait_for 30 eval '! input_shows_text' || fail "$how: Clear leaves text in the input"
    wait_for 30 program_is_idle || fail "$how: still busy 30 s after Clear"
    seconds=$(bc <<<"$EPOCHREALTIME - $start")
    (($(bc <<<"$seconds > 2") == 0)) || echo "# Clear took $seconds s after a full input"
    click_at "$edit_x" "$edit_y"
    case $how in
    keyboard)
        paste_start=$EPOCHREALTIME
        xdotool key ctrl+v
        ;;
    menu)
        before=$(visible_windows)
        xdotool mousemove --sync $((window_x + edit_x)) $((window_y + edit_y)) click 3
        wait_for "$patience" eval '(($(visible_windows) > before))' || fail "$how: no context menu opens"
        paste_start=$EPOCHREALTIME
        xdotool key p
        ;;
    esac
}

# Any dark pixel in the input's text row, right of where the caret of an empty input stands: the
# pasted text has landed.
input_shows_text() {
    [[ $(import -window root -crop "120x10+$((window_x + 440))+$((window_y + 13))" png:- |
        convert - -format '%[fx:minima.r < 0.5]' info:) == 1 ]]
}

# The program has finished with what it was given: over 0.3 s its process used no more than a
# tenth of a CPU. Laying out a long line takes all of one; the input's blinking caret takes a
# little, more on a busy machine, which a wait for no CPU at all would wait for in vain.
program_is_idle() {
    local before
    before=$(cpu_ticks)
    sleep 0.3
    (($(cpu_ticks) - before <= $(getconf CLK_TCK) * 3 / 100))
}

kib() {
    sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$project1_pid/status"
}

# Wine shows a new box before it has laid it out and painted it.
box_shows_digits_message() {
    read_message_box
    [[ $message_signature == "${signature_of[$digits_message]}" ]]
}

# Draw must answer with the not-digits message, in the same box as before, at the cost of less
# than 2 s of the program's own CPU time: the time it takes on a busy machine, which the box is
# waited for, is not the program's. Sets draw_seconds and draw_cpu_seconds.
expect_digits_message() {
    local label=$1 start ticks
    start=$EPOCHREALTIME ticks=$(cpu_ticks)
    click_at "$draw_x" "$draw_y"
    wait_for 30 find_message_box || fail "$label: no message box within 30 s of Draw"
    draw_seconds=$(bc <<<"$EPOCHREALTIME - $start")
    draw_cpu_seconds=$(cpu_seconds_since "$ticks")
    (($(bc <<<"$draw_cpu_seconds < 2") == 1)) ||
        fail "$label: Draw took $draw_cpu_seconds s of CPU time to answer"
    wait_for "$patience" box_shows_digits_message ||
        fail "$label: the box does not say '$digits_message' ($shot)"
    dismiss_message_box Return
    focus_main_window
    boxes=$((boxes + 1))
}

# A paste of many characters: it lands, and the program is done with it (Wine's clipboard
# converts the whole text in another process first, 3 to 5 s for 100 MB on an idle machine and
# over 30 s on one loaded 8 times over, and Wine's edit control lays out the 32,767 characters of
# the line); then Draw answers at the cost of less than 2 s of CPU time. The waits are bounds
# for a program that hangs, not for a slow machine.
expect_long_paste() {
    local how=$1 file=$2 label=$3
    offer_clipboard "$file"
    paste_by "$how"
    wait_for 120 input_shows_text || fail "$how, $label: nothing pasted within 120 s"
    landed_seconds=$(bc <<<"$EPOCHREALTIME - $paste_start")
    wait_for 30 program_is_idle || fail "$how, $label: still busy 30 s after the text showed"
    paste_seconds=$(bc <<<"$EPOCHREALTIME - $paste_start")
    expect_digits_message "$how, $label"
}

select_symbology 8
for line in '1234567\n' '1234567\r\n' '1234567\r' '1234567\n7654321\n' '1234567\r\n\r\n'; do
    printf "$line" >"$work/line.txt"
    for how in keyboard menu; do
        offer_clipboard "$work/line.txt"
        paste_by "$how"
        # The menu's key comes to Wine as one more event: Draw only once the paste has landed.
        wait_for "$patience" input_shows_text || fail "paste by $how of '$line': nothing pasted within $patience s"
        click_at "$draw_x" "$draw_y"
        expect_symbol EAN-8:12345670 "paste by $how of '$line': the first line only"
    done
done

head -c 100000 /dev/zero | tr '\0' 7 >"$work/digits-100k.txt"
for how in keyboard menu; do
    expect_long_paste "$how" "$work/digits-100k.txt" "100,000 digits"
    pass "paste by $how of 100,000 digits: shown in ${landed_seconds} s, done in ${paste_seconds} s," \
        "'$digits_message' ${draw_seconds} s after Draw (${draw_cpu_seconds} s of CPU)"
done

# 100 MB from another program. Peak and current resident memory of the program's own process
# (Wine runs it as one Linux process). Wine keeps a copy of the clipboard's text in the process
# that read it (2 bytes a character) until the clipboard changes; the program reads no more of
# it than a line. So: the peak under 600 MB; soon after the message, no more than 100 MB
# besides Wine's copy; and under 100 MB soon after the next paste once the clipboard holds
# something else.
head -c 100000000 /dev/zero | tr '\0' 7 >"$work/digits-100m.txt"
wine_copy=$((100000000 * 2 / 1024))
small_again() {
    (($(kib VmRSS) < 100 * 1024))
}
besides_wine_copy() {
    (($(kib VmRSS) - wine_copy < 100 * 1024))
}
for how in keyboard menu; do
    echo 5 >"/proc/$project1_pid/clear_refs" # the peak starts afresh
    expect_long_paste "$how" "$work/digits-100m.txt" "100 MB"
    peak=$(kib VmHWM)
    ((peak < 600 * 1024)) || fail "paste by $how of 100 MB: peak resident memory $((peak / 1024)) MB"
    wait_for "$patience" besides_wine_copy ||
        fail "paste by $how of 100 MB: $(($(kib VmRSS) / 1024)) MB resident $patience s later, more" \
            "than 100 MB besides Wine's $((wine_copy / 1024)) MB copy of the clipboard"
    held=$(kib VmRSS)
    printf '1234567\n' >"$work/line.txt"
    offer_clipboard "$work/line.txt"
    paste_by "$how"
    wait_for "$patience" small_again ||
        fail "paste by $how of 100 MB: $(($(kib VmRSS) / 1024)) MB resident $patience s after the next paste"
    pass "paste by $how of 100 MB: shown in ${landed_seconds} s, done in ${paste_seconds} s," \
        "'$digits_message' ${draw_seconds} s after Draw (${draw_cpu_seconds} s of CPU); resident at most $((peak / 1024)) MB," \
        "$((held / 1024)) MB" \
        "while Wine holds the text, $(($(kib VmRSS) / 1024)) MB after the next paste"
    click_at "$draw_x" "$draw_y"
    expect_symbol EAN-8:12345670 "paste by $how after 100 MB: the next paste is the new text"
done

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

# The text size and the colours as a user sets them, before the program starts: the message
# font (HKCU\Control Panel\Desktop\WindowMetrics, a LOGFONTW) and the system colours
# (HKCU\Control Panel\Colors). The whole layout grows with the font on top of the screen's scale;
# no text reaches the client area's right or bottom edge, the instructions' lines stand whole
# inside their box, their text and the credit's stand out at least 4.5 : 1 on the screen, and a
# Draw by keyboard still draws the symbol pixel for pixel, in whole blocks. With PROJECT1_SHOTS
# set, a screenshot of each window is kept there.
# Sets the registry values of the .reg file (REGEDIT4) read from the standard input, once Wine
# has let go of the registry.
set_registry() {
    { printf 'REGEDIT4\n\n' && cat; } >"$work/settings.reg"
    wineserver -w
    wine reg import "$work/settings.reg" >"$work/reg.log" 2>&1 ||
        fail "could not import $(cat "$work/settings.reg"): $(cat "$work/reg.log")"
    wineserver -w
}

# A LOGFONTW of HEIGHT (negative: the em in pixels at 96 dpi) in FACE, as hexadecimal bytes.
logfont_hex() {
    python3 -c 'import struct, sys
face = sys.argv[2].encode("utf-16-le").ljust(64, b"\0")
print((struct.pack("<5i8B", int(sys.argv[1]), 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0) + face).hex(","))' "$1" "$2"
}

# The colour that fills most of a screenshot, and the one of the rest that stands out most against
# it, with their WCAG contrast ratio: "BACKGROUND TEXT RATIO".
text_contrast() {
    convert "$1" -depth 8 -format %c histogram:info:- | python3 -c '
import re, sys
def luminance(rgb):
    linear = [c / 255 / 12.92 if c / 255 <= 0.04045 else ((c / 255 + 0.055) / 1.055) ** 2.4 for c in rgb]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
def ratio(a, b):
    return (max(luminance(a), luminance(b)) + 0.05) / (min(luminance(a), luminance(b)) + 0.05)
colours = []
for line in sys.stdin:
    found = re.match(r"\s*(\d+):\s*\(\s*(\d+),\s*(\d+),\s*(\d+)", line)
    if found:
        colours.append((int(found[1]), tuple(int(c) for c in found.group(2, 3, 4))))
background = max(colours)[1]
text = max((c for _, c in colours), key=lambda c: ratio(c, background))
print("%02x%02x%02x %02x%02x%02x %.2f" % (*background, *text, ratio(text, background)))'
}

# Screen pixels of a layout box at the window's scale: the box's edges scaled, as the window
# scales them.
shoot_box() {
    local name=$1 file=$2
    local left=$(scaled_round "${place_left[$name]}") top=$(scaled_round "${place_top[$name]}")
    local right=$(scaled_round $((place_left[$name] + place_width[$name])))
    local bottom=$(scaled_round $((place_top[$name] + place_height[$name])))
    shoot_area $((right - left)) $((bottom - top)) $((window_x + left)) $((window_y + top)) "$file"
}

# A layout position in screen pixels, rounded as the window rounds it.
scaled_round() {
    echo $((($1 * ui_percent * 2 + 100) / 200))
}

# Nothing but the button face in the client area's last two columns and rows: no text runs off
# the window.
expect_nothing_at_the_edges() {
    local label=$1 strip
    for strip in "2x$window_height+$((window_x + window_width - 2))+$window_y" \
        "${window_width}x2+$window_x+$((window_y + window_height - 2))"; do
        next_shot edge
        import -window root -crop "$strip" +repage "$shot"
        [[ $(convert "$shot" -unique-colors -format %w info:) == 1 ]] ||
            fail "$label: something reaches the client area's edge ($shot)"
    done
    next_shot instructions
    shoot_box Label2 "$shot"
    local width height
    read -r width height < <(identify -format '%w %h\n' "$shot")
    [[ $(convert "$shot" -crop "2x$height+$((width - 2))+0" +repage -unique-colors -format %w info:) == 1 &&
        $(convert "$shot" -crop "${width}x2+0+$((height - 2))" +repage -unique-colors -format %w info:) == 1 ]] ||
        fail "$label: the instructions reach their box's right or bottom edge, cut ($shot)"
    pass "$label: no text at the client area's edges, the instructions whole inside their box"
}

# The instructions' and the credit's text against their background, on the screen.
expect_text_contrast() {
    local label=$1 name background text ratio
    for name in Label2 Label1; do
        next_shot "$name"
        shoot_box "$name" "$shot"
        read -r background text ratio < <(text_contrast "$shot")
        (($(bc <<<"$ratio >= 4.5") == 1)) ||
            fail "$label: $name's text #$text on #$background is $ratio : 1, under 4.5 ($shot)"
        pass "$label: $name's text #$text on #$background, $ratio : 1"
    done
}

keep_screenshot() {
    [[ -z ${PROJECT1_SHOTS:-} ]] && return 0
    mkdir -p "$PROJECT1_SHOTS"
    import -window "$main_window" "$PROJECT1_SHOTS/$1.png"
}

# Starts the program at the registry's settings; the client area must be the layout at
# ui_percent, the instructions whole, and Tab, the digits, Tab and Space draw EAN-8 12345670.
expect_grown_window() {
    local label=$1 width=$(scaled_round 587) height=$(scaled_round 297)
    start_project1 wine "$program"
    eval "$(xdotool getwindowgeometry --shell "$main_window" | grep -E '^(WIDTH|HEIGHT)=')"
    [[ ${WIDTH}x$HEIGHT == "${width}x$height" ]] ||
        fail "$label: the client area is ${WIDTH}x$HEIGHT, not ${width}x$height"
    pass "$label: client area $width x $height"
    expect_white_framed "$label, at start"
    expect_nothing_at_the_edges "$label"
    focus_main_window
    xdotool key Tab
    xdotool type --delay 4 1234567
    xdotool key Tab space
    expect_symbol EAN-8:12345670 "$label: keyboard: Tab, 1234567, Tab, Space"
}

# The message font at 225 % of Windows' 12-pixel default, at 96 dpi: the layout at 225 %, the
# picture in 2 x 2 blocks.
set_registry <<EOF
[HKEY_CURRENT_USER\Control Panel\Desktop]
"LogPixels"=dword:00000060
[HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics]
"MessageFont"=hex:$(logfont_hex -27 Tahoma)
EOF
ui_percent=225 picture_scale=2
expect_grown_window "message font 225 %, 96 dpi"
keep_screenshot message-font-225
expect_close_ends_program

# High Contrast Black, with the message font at 150 % at 144 dpi (the layout at 225 % again):
# white text on black, and the picture black on white.
set_registry <<EOF
[HKEY_CURRENT_USER\Control Panel\Desktop]
"LogPixels"=dword:00000090
[HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics]
"MessageFont"=hex:$(logfont_hex -18 Tahoma)
[HKEY_CURRENT_USER\Control Panel\Colors]
"ButtonFace"="0 0 0"
"ButtonText"="255 255 255"
"Window"="0 0 0"
"WindowText"="255 255 255"
"GrayText"="63 242 63"
"Hilight"="26 235 255"
"HilightText"="0 0 0"
EOF
expect_grown_window "High Contrast Black, message font 150 %, 144 dpi"
expect_text_contrast "High Contrast Black"
keep_screenshot high-contrast-black
expect_close_ends_program

echo "desktop-windows: $checks checks passed; $decoded symbols decoded by zbarimg, $exact of" \
    "them pixel-exact, $boxes message boxes"
