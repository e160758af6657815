#!/usr/bin/env bash
# Black-box pointer latency: from an XTEST pointer motion to the changed
# pixels on the X screen, for the real program and, in the same run and the
# same way, for a minimal SDL2 program (sdl_peer.c: one streaming texture, one
# copy per motion), both in a 960 x 720 window under a private Xvfb. The
# pointer jumps between two points over the black area right of the menu,
# 60 ms apart; screen_probe polls a small block at the destination with
# XGetImage until it changes. The two programs take turns, ROUNDS times, so
# that a change in the machine's load falls on both.
# Prints both medians and p90s and the ratio of the medians (target <= 1.2).
# Usage: bench/window_latency.sh [BUILD_DIR] [COUNT] [ROUNDS]
#        (default build/release, 100 motions a round, 3 rounds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/release}")
count=${2:-100}
rounds=${3:-3}
program=$build/brindlewick
probe=$build/bench/screen_probe
peer=$build/bench/sdl_peer
for tool in "$program" "$probe" "$peer"; do
    [ -x "$tool" ] || { echo "missing $tool (build the release preset with libxtst-dev installed)" >&2; exit 1; }
done
source "$root/tests/window/lib.sh"
win_setup "$(mktemp -d)/window-latency"

# measure NAME TITLE PROGRAM: one round of motions, appended to OUT/NAME.
measure() {
    local name=$1 title=$2
    xdotool mousemove 1023 767
    win_start "$3"
    WINDOW_ID=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -n 1) || true
    [ -n "$WINDOW_ID" ] || win_fail "no window named $title appeared"
    xdotool windowmove "$WINDOW_ID" 0 0
    sleep 0.5
    "$probe" 600 500 840 580 "$count" 60 >>"$WIN_OUT/$name"
    kill -TERM "$WIN_PROGRAM_PID"
    win_wait_exit 5
}

for _ in $(seq "$rounds"); do
    measure ours '^Brindlewick$' "$program"
    measure peer '^Brindlewick peer$' "$peer"
done

# summary NAME: "median p90 misses" in microseconds.
summary() {
    grep -c miss "$WIN_OUT/$1" >"$WIN_OUT/$1.misses" || true
    grep -v miss "$WIN_OUT/$1" | sort -n | awk -v misses="$(cat "$WIN_OUT/$1.misses")" '
        { v[NR] = $1 }
        END { printf "%d %d %d %d\n", v[int((NR + 1) / 2)], v[int(NR * 0.9 + 0.5)], NR, misses }'
}
read -r ours_median ours_p90 ours_n ours_misses <<<"$(summary ours)"
read -r peer_median peer_p90 peer_n peer_misses <<<"$(summary peer)"
printf "ours:  %d motions (%d missed): median %6d us, p90 %6d us\n" "$ours_n" "$ours_misses" "$ours_median" "$ours_p90"
printf "peer:  %d motions (%d missed): median %6d us, p90 %6d us\n" "$peer_n" "$peer_misses" "$peer_median" "$peer_p90"
awk -v o="$ours_median" -v p="$peer_median" 'BEGIN { printf "ours / peer (medians): %.2f (target <= 1.2)\n", o / p }'
