# Shared by the Linux desktop tests, X11 and Wayland: text pasted from another program's
# clipboard by keyboard and by the context menu, and what Draw then does with it. Source it
# after checks.sh; the sourcing script defines hold_clipboard FILE (another program holds the
# file's text on the clipboard, its id in clipboard_pid), and paste_input HOW (keyboard or menu)
# that pastes into the emptied input.

# Ends the program that holds the clipboard.
stop_clipboard() {
    stop_process clipboard_pid
}

# Shows the message box that Draw must open and closes it again. With MAX_CPU, Draw may cost
# the program no more than that many seconds of CPU time: how long the box takes to show on a
# busy machine is not the program's.
# Usage: expect_draw_message MESSAGE CONTEXT [MAX_CPU]
expect_draw_message() {
    local message=$1 context=$2 max_cpu=${3:-} started=$SECONDS ticks cpu
    ticks=$(cpu_ticks)
    press_draw
    wait_for 30 find_message_box || fail "$context: no message box within 30 s of Draw"
    cpu=$(cpu_seconds_since "$ticks")
    [[ -z $max_cpu ]] || (($(bc <<<"$cpu < $max_cpu"))) ||
        fail "$context: Draw took $cpu s of CPU time to answer"
    read_message_box
    [[ $message_signature == "${signature_of[$message]}" ]] ||
        fail "$context: the box shows another message than '$message'"
    dismiss_message_box Return
    focus_main_window
    boxes=$((boxes + 1))
    pass "$context: Draw answers '$message' within $((SECONDS - started + 1)) s ($cpu s of CPU)"
}

# Only the first line of a paste goes in, whatever ends it; Draw takes it as typed.
expect_first_line_pasted() {
    local how=$1 text label
    for text in '1234567\n' '1234567\r\n' '1234567\r' '12\n34567'; do
        label="$how, pasted '$text'"
        printf "$text" >"$work/pasted.txt"
        hold_clipboard "$work/pasted.txt"
        select_symbology 8
        paste_input "$how"
        # The other program holds the text until it is in: the toolkit may ask for it again as
        # the paste is chosen, and once its owner has gone there is nothing to paste.
        wait_for 30 input_shows_text || fail "$label: nothing in the input within 30 s"
        stop_clipboard
        if [[ $text == 1234567* ]]; then
            press_draw
            expect_symbol EAN-8:12345670 "$label"
        else
            expect_draw_message "$ean8_message" "$label: only '12' went in"
        fi
    done
}

# The input's dark text pixels show that something went in.
input_shows_text() {
    local minimum
    minimum=$(shoot_area "$(scaled 150)" "$(scaled 13)" $((window_x + $(scaled 423))) \
        $((window_y + $(scaled 12))) png:- | convert - -colorspace Gray -format '%[fx:minima]' info:)
    awk -v m="$minimum" 'BEGIN {exit !(m < 0.5)}'
}

resident_kb() {
    awk "/^$1/ {print \$2}" "/proc/$project1_pid/status"
}

# A long paste: the input takes what it holds (32,767 characters) and the program stays
# responsive: the text shows (the other program hands it over in pieces, slower the busier the
# machine: the bounds are for a program that hangs), Draw answers at the cost of less than 2 s of
# CPU time, the peak of resident memory stays under 600 MB and it falls back under 100 MB.
# Sets peak_kb and settled_kb.
peak_kb=0
settled_kb=0
expect_long_paste() {
    local how=$1 file=$2 label=$3 started
    hold_clipboard "$file"
    select_symbology 8
    # Counts the peak from here.
    echo 5 >"/proc/$project1_pid/clear_refs"
    started=$SECONDS
    paste_input "$how"
    wait_for 120 input_shows_text || fail "$how, $label: the input shows nothing within 120 s"
    peak_kb=$(resident_kb VmHWM)
    ((peak_kb < 600 * 1024)) || fail "$how, $label: peak resident memory $peak_kb kB"
    wait_for 30 eval '(($(resident_kb VmRSS) < 100 * 1024))' ||
        fail "$how, $label: resident memory $(resident_kb VmRSS) kB 30 s after the paste"
    settled_kb=$(resident_kb VmRSS)
    pass "$how, $label: in the input within $((SECONDS - started + 1)) s, peak resident memory" \
        "$((peak_kb / 1024)) MB, then $((settled_kb / 1024)) MB"
    expect_draw_message "$digits_message" "$how, $label" 2
    stop_clipboard
}

# Every case, by keyboard and by the context menu. Call it once the three messages are known.
# Usage: expect_pastes HOW...
paste_figures=""
expect_pastes() {
    local how
    printf '1234567890%.0s' {1..10000} >"$work/digits-100000.txt"
    head -c 100000000 /dev/zero | tr '\0' 7 >"$work/digits-100MB.txt"
    for how in "$@"; do
        expect_first_line_pasted "$how"
        expect_long_paste "$how" "$work/digits-100000.txt" "100,000 digits"
        expect_long_paste "$how" "$work/digits-100MB.txt" "100 MB of digits"
        paste_figures+="; 100 MB by $how: peak $((peak_kb / 1024)) MB, then $((settled_kb / 1024)) MB"
    done
    rm "$work/digits-100MB.txt"
}
