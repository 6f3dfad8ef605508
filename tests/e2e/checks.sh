# Shared by the desktop tests of both front ends: their counters, screenshots of the picture, the
# message boxes and the Draw round trip. Source it after xsession.sh, once `work` is set; the
# sourcing script defines select_symbology, type_input and ok_button_x (the OK
# button's x in a message box of the given width).

source "$(dirname "${BASH_SOURCE[0]}")/cases.sh"

# The reference pictures, named after symbology and code: ean13-5901234123457.pbm.
pictures=$(cd "$(dirname "${BASH_SOURCE[0]}")/../pictures" && pwd)

decoded=0
exact=0
boxes=0
shots=0

# Sets shot to a new file name; the numbers keep the screenshots in order.
shot=""
next_shot() {
    shots=$((shots + 1))
    shot=$(printf '%s/%04d-%s.png' "$work" "$shots" "$1")
}

# White inside, with a one-pixel black frame on the outermost rows and columns; scaled, each
# of those pixels a whole picture_scale x picture_scale block.
white_framed=$work/white-framed.png
convert -size $((place_width[Image1] - 2))x$((place_height[Image1] - 2)) xc:white \
    -bordercolor black -border 1 "$white_framed"
is_white_framed() {
    local s=${picture_scale:-1}
    [[ $(convert "$white_framed" -sample "$((100 * s))%" png:- |
        compare -metric AE "$1" - null: 2>&1) == 0 ]]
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

# A message box that comes up where a symbol is to be drawn ends the wait at once: the picture
# cannot come while the box is up.
box_or_picture_decodes_as() {
    message_box=""
    find_message_box || picture_decodes_as "$1"
}

expect_white_framed() {
    wait_for "$patience" picture_is_white_framed ||
        fail "$1: the picture is not white with a black frame ($last_picture)"
    pass "$1: white picture with a black frame"
}


# The symbol on screen must scan as the given symbology and digits ("EAN-8:12345670") and hold
# nothing but black and white. Sets symbology, code and reference (the reference picture of the
# same code) for the caller's comparison.
expect_readable_symbol() {
    local expected=$1 context=$2
    wait_for "$patience" box_or_picture_decodes_as "$expected" ||
        fail "$context: zbarimg read '$(zbarimg --quiet --nodbus "$last_picture" 2>/dev/null)'," \
            "expected '$expected' ($last_picture)"
    [[ -z $message_box ]] ||
        fail "$context: a message box titled $message_title came up where $expected was to be" \
            "drawn: the program refused what was typed"
    only_black_and_white "$last_picture" ||
        fail "$context: the picture holds colours other than black and white ($last_picture)"
    decoded=$((decoded + 1))
    pass "$context: zbarimg reads $expected"

    symbology=${expected#EAN-} code=${expected#*:}
    symbology=${symbology%%:*}
    reference=$pictures/ean$symbology-$code.pbm
    [[ -f $reference ]] || fail "$context: no reference picture $reference"
}

# The symbol must scan, hold nothing but black and white, and equal the reference pixel for
# pixel (scaled, once each block is taken back to one pixel).
expect_symbol() {
    local expected=$1 context=$2
    local symbology code reference picture
    expect_readable_symbol "$expected" "$context"
    unscale_last_picture "$context"
    [[ $(compare -metric AE "$picture" "$reference" null: 2>&1) == 0 ]] ||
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

# The CPU time project1's process has used, in clock ticks, and in seconds since TICKS.
cpu_ticks() {
    awk '{print $14 + $15}' "/proc/$project1_pid/stat"
}
cpu_seconds_since() {
    bc <<<"scale=2; ($(cpu_ticks) - $1) / $(getconf CLK_TCK)"
}

# Message boxes are titled with the executable's name.
message_title=project1
message_box=""
find_message_box() {
    message_box=$(xdotool search --onlyvisible --name "^$message_title\$" 2>/dev/null | head -1)
    [[ -n $message_box ]]
}

no_message_box() {
    ! xdotool search --onlyvisible --name "^$message_title\$" >/dev/null 2>&1
}

# The message's look: the box above its button row, once two screenshots in a row agree.
message_signature=""
message_width=0
read_message_box() {
    local X Y WIDTH HEIGHT previous="" attempt
    window_geometry "$message_box"
    message_width=$WIDTH
    for attempt in {1..20}; do
        next_shot message
        shoot_area "$WIDTH" $((HEIGHT - 42)) "$X" "$Y" "$shot"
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
            xdotool mousemove --sync $((X + $(ok_button_x "$WIDTH"))) $((Y + HEIGHT - 24)) click 1
            ;;
        *)
            # --sync: once the box has the keyboard focus.
            xdotool windowfocus --sync "$message_box" 2>/dev/null || continue
            xdotool key "$how"
            ;;
        esac
        wait_for 5 no_message_box && break
    done
    no_message_box || fail "OK ($how) does not close the message box"
}

# The codes of the reference pictures of symbology $1, one a line.
reference_codes() {
    local path
    for path in "$pictures"/ean"$1"-*.pbm; do
        path=${path##*-}
        echo "${path%.pbm}"
    done
}
declare -A signature_of
declare -A width_of

# Draws a good symbol first, so that the bad input has something to clear away. LABEL names the
# case in what the test prints.
# Usage: expect_message SYMBOLOGY INPUT MESSAGE HOW [LABEL]
expect_message() {
    local symbology=$1 input=$2 message=$3 how=$4
    local label="EAN-$symbology, ${5:-input '$input'}"
    local codes
    mapfile -t codes < <(reference_codes "$symbology")
    draw_and_check "$symbology" "${codes[boxes % ${#codes[@]}]}"

    type_input "$input"
    press_draw
    wait_for "$patience" find_message_box || fail "$label: no message box titled $message_title"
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
    pass "$label: box '$message_title' ($message), closed by $how"
    expect_white_framed "$label, after the message"
}

# Types the data digits (a code cut to the symbology's length) and presses Draw with the mouse.
draw_and_check() {
    local symbology=$1 digits
    if ((symbology == 8)); then digits=${2:0:7}; else digits=${2:0:12}; fi
    select_symbology "$symbology"
    type_input "$digits"
    press_draw
    expect_symbol "EAN-$symbology:$digits$(check_digit "$digits")" "EAN-$symbology $digits"
}


# Sets `picture` to the last picture shot at one screen pixel a picture pixel. Scaled, every
# picture pixel must be a whole block of screen pixels of one colour: taking one pixel a block
# and enlarging that again gives the screenshot back.
unscale_last_picture() {
    local context=$1 s=$picture_scale
    picture=$last_picture
    ((s > 1)) || return 0
    picture=${last_picture%.png}-unscaled.png
    # By size, not by a percentage, which 3 would leave a third of a per cent short.
    local width height
    read -r width height < <(identify -format '%w %h\n' "$last_picture")
    convert "$last_picture" -sample "$((width / s))x$((height / s))!" "$picture"
    [[ $(convert "$picture" -sample "$((100 * s))%" png:- |
        compare -metric AE - "$last_picture" null: 2>&1) == 0 ]] ||
        fail "$context: picture pixels are not whole $s x $s blocks ($last_picture)"
    pass "$context: every picture pixel a $s x $s block"
}

# By mouse: EAN-13 590123412345 and Clear, then one code for every leading digit, which picks
# the number sets of the left half.
expect_ean13_by_mouse() {
    local code
    select_symbology 13
    type_input 590123412345
    click_at "$draw_x" "$draw_y"
    expect_symbol EAN-13:5901234123457 "mouse, EAN-13 590123412345"
    click_at "$clear_x" "$clear_y"
    expect_white_framed "Clear after EAN-13"
    for code in $(reference_codes 13); do
        draw_and_check 13 "$code"
    done
}

# Every case of the table marked MARK that shows a message, or with --one-a-message the first
# case of each message, its box closed in each of the HOW ways in turn.
# Usage: expect_messages MARK [--one-a-message] HOW...
expect_messages() {
    local mark=$1 i n=0 one=""
    shift
    [[ $1 != --one-a-message ]] || { one=yes; shift; }
    local closings=("$@")
    local -A shown=()
    for i in $(message_cases "$mark"); do
        [[ -z $one || -z ${shown[${case_expected[i]}]:-} ]] || continue
        shown[${case_expected[i]}]=yes
        expect_message "${case_symbologies[i]}" "${case_inputs[i]}" "${case_expected[i]}" \
            "${closings[n % ${#closings[@]}]}" "${case_names[i]}"
        n=$((n + 1))
    done
    ((n > 0)) || fail "no case in $cases_file is marked $mark"
}

digits_message=$(expected_of 8 "letter inside")
ean8_message=$(expected_of 8 "6 digits")
ean13_message=$(expected_of 13 "11 digits")

# Three different texts: three different boxes; "12" is wider than "7" in any font.
expect_three_distinct_messages() {
    [[ ${signature_of[$digits_message]} != "${signature_of[$ean8_message]}" &&
        ${signature_of[$digits_message]} != "${signature_of[$ean13_message]}" &&
        ${signature_of[$ean8_message]} != "${signature_of[$ean13_message]}" ]] ||
        fail "two of the three messages look the same"
    ((width_of[$ean8_message] < width_of[$ean13_message])) ||
        fail "the EAN-8 length message is not the shorter of the two length messages"
    pass "three distinct messages, each shown the same way every time"
}

# Close, by the mouse, ends the program with status 0.
expect_close_ends_program() {
    local status=0
    click_at "$close_x" "$close_y"
    wait_for "$patience" eval '! kill -0 "$project1_pid" 2>/dev/null' || fail "Close does not end project1"
    wait "$project1_pid" || status=$?
    project1_pid=""
    ((status == 0)) || fail "project1 ended with status $status after Close"
    pass "Close ends project1 with status 0"
}
