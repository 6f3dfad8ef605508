#!/usr/bin/env bash
# What project1 says when it cannot start, and its exit status: one line for no display and for
# a display that does not answer, Qt's own reason for anything else. Needs no display.
# Usage: startup-errors.sh PATH/TO/project1
set -euo pipefail

program=${1:?usage: startup-errors.sh PATH/TO/project1}
work=$(mktemp -d "${TMPDIR:-/tmp}/project1-startup.XXXXXX")
trap 'rm -rf --one-file-system "$work"' EXIT
checks=0

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts project1 with only the given environment (NAME=VALUE ...) and checks that it ends with
# status 1, prints nothing on its standard output, and prints on its error output exactly
# LINES lines that are not blank, the first matching PATTERN and the whole matching ALSO (if given).
# Usage: expect_start_error LABEL LINES PATTERN ALSO [NAME=VALUE...]
expect_start_error() {
    local label=$1 lines=$2 pattern=$3 also=$4 status=0
    shift 4
    mkdir -p -m 700 "$work/runtime"
    env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" "$@" \
        timeout 20 "$program" >"$work/out" 2>"$work/err" || status=$?
    ((status == 1)) || fail "$label: status $status: $(cat "$work/err")"
    [[ ! -s $work/out ]] || fail "$label: printed on its standard output: $(cat "$work/out")"
    [[ $(grep -c . "$work/err") == "$lines" ]] ||
        fail "$label: not $lines lines: $(cat "$work/err")"
    head -1 "$work/err" | grep -qE -- "$pattern" || fail "$label: first line: $(head -1 "$work/err")"
    [[ -z $also ]] || grep -qE -- "$also" "$work/err" || fail "$label: no '$also': $(cat "$work/err")"
    checks=$((checks + 1))
    echo "ok $checks - $label: status 1, $(head -1 "$work/err")"
}

dead=1000
while [[ -e /tmp/.X11-unix/X$dead || -e /tmp/.X$dead-lock ]]; do dead=$((dead + 1)); done

expect_start_error "no display" 1 \
    '^project1: no graphical display \(DISPLAY is not set\); start it from a desktop session$' ""
expect_start_error "a dead X display" 1 \
    "^project1: cannot open the display \":$dead\"; is the desktop session running\?\$" "" \
    DISPLAY=:$dead
expect_start_error "a Wayland display with no compositor" 1 \
    '^project1: cannot open the display "nonexistent"; is the desktop session running\?$' "" \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=nonexistent
# Wayland asked for without a display: Wayland's default, wayland-0, is the one tried (none
# answers in the empty runtime folder).
expect_start_error "Wayland asked for, no WAYLAND_DISPLAY" 1 \
    '^project1: cannot open the display "wayland-0"; is the desktop session running\?$' "" \
    QT_QPA_PLATFORM=wayland
# Only the displays that are set are named: X tries none without DISPLAY.
expect_start_error "only a Wayland display, which does not answer" 1 \
    '^project1: cannot open the display "wayland-9"; is the desktop session running\?$' "" \
    WAYLAND_DISPLAY=wayland-9
expect_start_error "X asked for, no DISPLAY" 1 \
    '^project1: no graphical display \(DISPLAY is not set\); start it from a desktop session$' "" \
    QT_QPA_PLATFORM=xcb
expect_start_error "neither display answers" 1 \
    "^project1: cannot open the display \"nonexistent\" or \":$dead\"; is the desktop session" "" \
    WAYLAND_DISPLAY=nonexistent DISPLAY=:$dead
# Qt's reason: the plugin it could not find, the failure, and the plugins there are.
expect_start_error "a missing platform plugin" 3 \
    '^qt.qpa.plugin: Could not find the Qt platform plugin "xcbb"' \
    '^Available platform plugins are: .*\bxcb\b.*\bwayland\b' \
    QT_QPA_PLATFORM=xcbb DISPLAY=:$dead
grep -q 'no Qt platform plugin could be initialized' "$work/err" || fail "no failure line"
echo "startup_errors: $checks cases, each with its line and status 1"
