#!/usr/bin/env bash
# Idle cost of the real program: CPU seconds per wall second while the menu
# sits untouched in a window (under a private Xvfb), beside a plain busy loop
# measured the same way; then the time from SIGTERM to the idle program's
# end (target <= 100 ms). The program busy-polls by design; the host turns
# that into sleeping, and once nothing has come for a second into long
# sleeps, so the figure should stay at or below 0.003. CPU time comes in
# clock ticks (1/100 s): measure for 20 s or more for a figure that fine.
# Usage: bench/idle_cpu.sh [PROGRAM] [SECONDS]   (default build/release/brindlewick, 20)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/release/brindlewick}")
seconds=${2:-20}
source "$root/tests/window/lib.sh"
win_setup "$(mktemp -d)/idle"

ticks=$(getconf CLK_TCK)
# CPU seconds (user + system) a process has used so far.
cpu_seconds() {
    awk -v t="$ticks" '{ sub(/^.*\) /, ""); print ($12 + $13) / t }' "/proc/$1/stat"
}
now() { date +%s.%N; }

# cpu_per_wall PID: CPU seconds per wall second over the next $seconds s.
cpu_per_wall() {
    local c0 c1 t0 t1
    c0=$(cpu_seconds "$1")
    t0=$(now)
    sleep "$seconds"
    c1=$(cpu_seconds "$1")
    t1=$(now)
    awk -v a="$c0" -v b="$c1" -v s="$t0" -v e="$t1" 'BEGIN { printf "%.4f", (b - a) / (e - s) }'
}

win_start "$program"
win_find_window
xdotool mousemove --window "$WINDOW_ID" 700 500
sleep 2
idle=$(cpu_per_wall "$WIN_PROGRAM_PID")

# A termination signal must still end the idle program at once.
t0=$(now)
kill -TERM "$WIN_PROGRAM_PID"
wait "$WIN_PROGRAM_PID" || true
t1=$(now)
WIN_PROGRAM_PID=""
ended=$(awk -v s="$t0" -v e="$t1" 'BEGIN { printf "%.1f", (e - s) * 1000 }')

bash -c 'while :; do :; done' &
busy_pid=$!
busy=$(cpu_per_wall "$busy_pid")
kill "$busy_pid"
wait "$busy_pid" 2>/dev/null || true

echo "idle menu:  $idle CPU s per wall s over ${seconds} s (target <= 0.003)"
echo "busy loop:  $busy CPU s per wall s (reference)"
awk -v i="$idle" -v b="$busy" 'BEGIN { printf "idle / busy: %.4f\n", i / b }'
echo "SIGTERM to the idle program's end: $ended ms (target <= 100)"
