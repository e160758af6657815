#!/usr/bin/env bash
# Latency from a host pointer motion to the presented frame that shows the
# cursor there, in the real program under a private Xvfb. The bench's own
# build of the program, brindlewick_latency (the same program with the sdl
# host's latency hooks defined to log), writes for each motion it hands out
# the time from taking the event to the frame being ready, and to the return
# of the present that follows, to the file named by BRINDLEWICK_LATENCY_LOG.
# The shipped brindlewick has no such log. The pointer is moved COUNT times
# over an empty part of the screen.
# Usage: bench/pointer_latency.sh [PROGRAM] [COUNT]   (default build/release/bench/brindlewick_latency, 200)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/release/bench/brindlewick_latency}")
count=${2:-200}
source "$root/tests/window/lib.sh"
win_setup "$(mktemp -d)/latency"
log=$WIN_OUT/latency.log

BRINDLEWICK_LATENCY_LOG=$log win_start "$program"
win_find_window
xdotool windowmove "$WINDOW_ID" 0 0
sleep 0.5

# One xdotool run walks the pointer over the black area right of the menu
# (window pixels 520..919, 450..649 at the opening 960 x 720), 20 ms apart.
moves=()
for i in $(seq 0 $((count - 1))); do
    moves+=(mousemove $((520 + (i * 37) % 400)) $((450 + (i * 53) % 200)) sleep 0.02)
done
xdotool "${moves[@]}"
sleep 0.5
kill -TERM "$WIN_PROGRAM_PID"
win_wait_exit 5

# Each line: microseconds to the frame being ready (our own processing), and
# to the present's return (adding the display's pacing and the renderer).
report() {
    cut -d' ' -f"$1" "$log" | sort -n | awk -v what="$2" '
        { v[NR] = $1 }
        END {
            if (NR == 0) { print "no motions logged"; exit 1 }
            printf "%-34s %d motions: median %d us, p90 %d us, max %d us\n",
                what, NR, v[int((NR + 1) / 2)], v[int(NR * 0.9 + 0.5)], v[NR]
        }'
}
report 1 "motion -> frame ready (ours):"
report 2 "motion -> present returned:"
