#!/usr/bin/env bash
# project1 under the fonts and colours a desktop gives it, in a private X server: GNOME's, which
# Qt reads through its GTK 3 theme (gtk-font-name in GTK's settings.ini), at GTK's fallback of 10
# points and GNOME's default of 11; KDE's (the font in kdeglobals) at 10, 12, 14 and 18; and
# KDE's with a high-contrast colour scheme. The window must grow with the font as the layout
# does, every text stand whole inside its control as the screen shows it, a keyboard Draw still
# draw the symbol pixel for pixel, and under high contrast the texts keep the scheme's colours
# and the picture black on white.
# Usage: desktop-fonts.sh PATH/TO/project1 [FOLDER], FOLDER to keep a screenshot of each window.
set -euo pipefail

program=${1:?usage: desktop-fonts.sh PATH/TO/project1 [FOLDER]}
keep=${2:-}
source "$(dirname "$0")/xsession.sh"
require_tools Xvfb xauth xdotool import convert compare identify zbarimg fc-match
open_work_folder desktop-fonts
source "$(dirname "$0")/checks.sh"

# The layout grows by the font's size over the design font's 9 points (an em of 12 pixels at
# 96 dpi), each place rounded to the nearest pixel as the program rounds it, and then by the
# screen's scale, a whole number here (QT_SCALE_FACTOR); the picture by the whole part of the
# two together.
grow_points=9
screen=1
scaled() {
    echo $((screen * ((2 * $1 * grow_points + 9) / 18)))
}

# The face every desktop below names, from fonts-dejavu-core.
face="DejaVu Sans"
[[ $(fc-match -f '%{family[0]}' "$face") == "$face" ]] || fail "$face is not installed"

# Starts project1 as desktop $1 (GNOME or KDE) with its interface font at $2 points, its settings
# in a configuration folder of its own; $3, a KDE colour scheme's lines for kdeglobals.
start_on_desktop() {
    local desktop=$1 points=$2 colours=${3:-}
    local config=$work/config-$desktop-$points${colours:+-colours}
    mkdir -p "$config/gtk-3.0"
    local environment=(XDG_CONFIG_HOME="$config" XDG_CURRENT_DESKTOP="$desktop")
    ((screen == 1)) || environment+=(QT_SCALE_FACTOR="$screen")
    if [[ $desktop == GNOME ]]; then
        printf '[Settings]\ngtk-font-name=%s %s\n' "$face" "$points" >"$config/gtk-3.0/settings.ini"
    else
        printf '[General]\nfont=%s,%s,-1,5,50,0,0,0,0,0\n%s' "$face" "$points" "$colours" \
            >"$config/kdeglobals"
        environment+=(KDE_SESSION_VERSION=5)
    fi
    stop_project1
    grow_points=$points
    # At 18 points the layout doubles: 2 x 2 blocks a picture pixel; at 14 points and 200 %,
    # 3 x 3.
    picture_scale=$((screen * points / 9))
    start_project1 env "${environment[@]}" "$program"
    context="$desktop $points pt${colours:+, high contrast}"
    ((screen == 1)) || context+=" at $((screen * 100)) %"
    (( window_width == $(scaled "${place_width[TForm1]}") &&
        window_height == $(scaled "${place_height[TForm1]}") )) ||
        fail "$context: the window is ${window_width}x$window_height, not" \
            "$(scaled "${place_width[TForm1]}")x$(scaled "${place_height[TForm1]}")"
    pass "$context: the window grown to ${window_width}x$window_height"
    shot_name=$desktop-$points${colours:+-high-contrast}
    ((screen == 1)) || shot_name+=-$((screen * 100))
}

# The whole window as it stands, into the folder given, if any.
keep_window() {
    [[ -z $keep ]] || shoot_area "$window_width" "$window_height" "$window_x" "$window_y" \
        "$keep/$shot_name.png"
}

# A control's box on the screen, "W H X Y", less fixed insets in layout pixels (left, top,
# right, bottom): what the style leaves for its caption, which grows with the screen's scale
# but not with the font.
caption_part() {
    local name=$1 left=$(($2 * screen)) top=$(($3 * screen)) right=$(($4 * screen))
    local bottom=$(($5 * screen))
    local x0 y0 x1 y1
    x0=$(scaled "${place_left[$name]}") y0=$(scaled "${place_top[$name]}")
    x1=$(scaled $((place_left[$name] + place_width[$name])))
    y1=$(scaled $((place_top[$name] + place_height[$name])))
    echo "$((x1 - x0 - left - right)) $((y1 - y0 - top - bottom))" \
        "$((window_x + x0 + left)) $((window_y + y0 + top))"
}

# Every text's part of the window: the instructions' box; a button's inside its 2-pixel frame;
# a radio button's right of its 14-pixel indicator and the 6 pixels after it; the credit line,
# which grows with its text, from its place to the window's corner.
text_parts() {
    echo "instructions $(caption_part Label2 0 0 0 0)"
    local button radio
    for button in Button1:Draw Button2:Clear Button3:Close; do
        echo "${button#*:} $(caption_part "${button%:*}" 2 2 2 2)"
    done
    for radio in RadioButton1:EAN-8 RadioButton2:EAN-13; do
        echo "${radio#*:} $(caption_part "${radio%:*}" 20 0 0 0)"
    done
    local x y
    x=$(scaled "${place_left[Label1]}") y=$(scaled "${place_top[Label1]}")
    echo "credit $((window_width - x)) $((window_height - y)) $((window_x + x)) $((window_y + y))"
}

# Each text whole inside its part: the dark ink's bounding box reaches neither the part's right
# nor its bottom edge, where a cut text would end.
expect_texts_whole() {
    local part w h x y ink iw ih ix iy
    while read -r part w h x y; do
        next_shot "$part"
        shoot_area "$w" "$h" "$x" "$y" "$shot"
        ink=$(convert "$shot" -colorspace Gray -threshold 45% -format '%@' info:)
        IFS='x+' read -r iw ih ix iy <<<"$ink"
        ((iw > 0 && ix + iw < w && iy + ih < h)) ||
            fail "$context: the $part text reaches the edge of its place ($ink of ${w}x$h, $shot)"
    done < <(text_parts)
    pass "$context: every text whole inside its control"
}

# EAN-8 1234567 by keyboard alone: the focus starts on EAN-8, Tab reaches the input, Tab again
# Draw, Space presses it.
expect_keyboard_draw() {
    focus_main_window
    xdotool key Tab
    wait_for "$patience" input_has_focus || fail "$context: Tab from EAN-8 does not reach the input"
    xdotool type --delay 4 1234567
    xdotool key Tab space
    expect_symbol EAN-8:12345670 "$context: keyboard, EAN-8 1234567"
    keep_window
}

# WCAG's contrast of the lightest and darkest colours in an image file, times 100.
contrast_percent() {
    local lightest darkest
    read -r darkest lightest < <(convert "$1" -colorspace LinearGray \
        -format '%[fx:minima] %[fx:maxima]\n' info:)
    awk -v l="$lightest" -v d="$darkest" 'BEGIN { printf "%d\n", (l + 0.05) / (d + 0.05) * 100 }'
}

# Under the high-contrast scheme every text is light on the scheme's black, 4.5 : 1 or more as
# the screen shows it; a label's and a radio button's background the scheme's black itself, a
# button's the style's shading of it.
expect_scheme_colours() {
    local part w h x y ratio background
    while read -r part w h x y; do
        next_shot "$part"
        shoot_area "$w" "$h" "$x" "$y" "$shot"
        background=$(convert "$shot" -crop 1x1+$((w - 1))+0 -depth 8 -format '%[hex:p{0,0}]' info:)
        [[ $background == 000000 || $part == Draw || $part == Clear || $part == Close ]] ||
            fail "$context: the $part's background is #$background, not the scheme's black ($shot)"
        ratio=$(contrast_percent "$shot")
        ((ratio >= 450)) ||
            fail "$context: the $part text stands at $((ratio / 100)).$((ratio % 100)) : 1 ($shot)"
    done < <(text_parts)
    pass "$context: every text light on the scheme's black, 4.5 : 1 or more"
    # The input, empty and without the focus, is found by its frame: 3 : 1 or more against the
    # black around it, across its left edge halfway down.
    next_shot input-edge
    shoot_area 4 1 $((window_x + $(scaled "${place_left[Edit1]}") - 1)) \
        $((window_y + $(scaled "${place_top[Edit1]}") + 8)) "$shot"
    ratio=$(contrast_percent "$shot")
    ((ratio >= 300)) ||
        fail "$context: the input's frame stands at $((ratio / 100)).$((ratio % 100)) : 1 ($shot)"
    pass "$context: the input's frame at $((ratio / 100)).$((ratio % 100)) : 1"
}

# Room for the window at 14 points on a screen at 200 %, 1826 x 924 from 864,410.
start_x_server "$work" 2800x1400
for points in 10 11; do
    start_on_desktop GNOME "$points"
    expect_texts_whole
    expect_keyboard_draw
done
for points in 10 12 14 18; do
    start_on_desktop KDE "$points"
    expect_texts_whole
    expect_keyboard_draw
done
# On a screen at 200 % the font's growth comes on top of the screen's.
screen=2
start_on_desktop KDE 14
expect_texts_whole
expect_keyboard_draw
screen=1

# KDE's high-contrast scheme: white on black, the selection cyan.
scheme=""
for group in Window View Button; do
    scheme+=$(printf '[Colors:%s]\nBackgroundNormal=0,0,0\nBackgroundAlternate=0,0,0\nForegroundNormal=255,255,255\n' "$group")$'\n'
done
scheme+=$(printf '[Colors:Selection]\nBackgroundNormal=0,255,255\nForegroundNormal=0,0,0\n')$'\n'
start_on_desktop KDE 12 "$scheme"
expect_scheme_colours
expect_keyboard_draw
stop_project1

echo "desktop_fonts: $checks checks passed; $decoded symbols decoded by zbarimg, $exact of them" \
    "pixel-exact"
