#!/usr/bin/env bash
# Start-up of project1 against a bare Qt window with the same controls, on a private Xvfb
# server: both are launched alternately ROUNDS times (default 21, the first round of each is a
# discarded warm-up), each timed to the X server's MapNotify for its window and its peak
# resident memory read from wait4's ru_maxrss after it has had SETTLE_MS (default 300) to paint.
# Prints the medians and the ratios project1 / bare.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${ROUNDS:-21}
settle=${SETTLE_MS:-300}

bash scripts/deps.sh --bench
cmake --preset bench >/dev/null
cmake --build --preset bench --parallel 2 --target project1 bare_window map_timer >/dev/null

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts connections.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r display <"$work/display"
export DISPLAY=:$display
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
echo "Xvfb on $DISPLAY, $rounds rounds, $(nproc) cores"

measure() { # name program -> appends "map_ms maxrss_kb" to $work/name
    local line
    line=$(build/bench/bench/map_timer "$settle" "$2" 2>/dev/null)
    [[ $line =~ map_ms=([0-9.]+)\ maxrss_kb=([0-9]+) ]] ||
        { echo "no window from $2: $line" >&2; exit 1; }
    echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}" >>"$work/$1"
}

for ((round = 0; round < rounds; ++round)); do
    # Alternate who goes first, so neither always runs on the other's warm caches.
    if ((round % 2 == 0)); then
        measure project1 build/bench/project1
        measure bare build/bench/bench/bare_window
    else
        measure bare build/bench/bench/bare_window
        measure project1 build/bench/project1
    fi
done

median() { # file column -> median of the column, warm-up round dropped
    tail -n +2 "$1" | awk -v c="$2" '{print $c}' | sort -g |
        awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

p_map=$(median "$work/project1" 1)
b_map=$(median "$work/bare" 1)
p_rss=$(median "$work/project1" 2)
b_rss=$(median "$work/bare" 2)
awk -v pm="$p_map" -v bm="$b_map" -v pr="$p_rss" -v br="$b_rss" 'BEGIN {
    printf "%-10s %14s %16s\n", "", "mapped (ms)", "peak RSS (MB)"
    printf "%-10s %14.1f %16.1f\n", "project1", pm, pr / 1024
    printf "%-10s %14.1f %16.1f\n", "bare", bm, br / 1024
    printf "%-10s %14.3f %16.3f   target <= 1.10: %s\n", "ratio", pm / bm, pr / br,
        (pm / bm <= 1.10 && pr / br <= 1.10) ? "met" : "NOT met"
}'
