#!/usr/bin/env bash
# The window on Wayland against X11, in one run: idle CPU s per wall s and
# wake-ups a second (voluntary context switches) of the untouched menu, and
# the program's CPU per pointer motion (MOVES moves across the picture, 10 ms
# apart, through XTEST on Xvfb and a virtual pointer on a headless sway, both
# 1024x768 at scale 1, the window 640x480). The compositor's or X server's own
# CPU is shown beside. Targets: Wayland idle <= 0.003 CPU s per wall s, no more
# wake-ups than X11, a motion's CPU <= 3x X11's.
# Usage: bench/wayland_vs_x11.sh [BUILD_DIR] [SECONDS] [MOVES]   (build/release, 20, 400)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/release}")
seconds=${2:-20}
moves=${3:-400}
program=$build/brindlewick
export WIN_TOOLS=$build/tests
source "$root/tests/window/lib.sh"
work=$(mktemp -d)
trap 'win_cleanup; rm -rf "$work"' EXIT

ticks=$(getconf CLK_TCK)
cpu_seconds() {
    awk -v t="$ticks" '{ sub(/^.*\) /, ""); print ($12 + $13) / t }' "/proc/$1/stat"
}
switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"; }
now() { date +%s.%N; }

declare -A figures
measure() {
    local backend=$1 server
    WIN_BACKEND=$backend
    win_setup "$work/$backend"
    server=${WIN_XVFB_PID:-$WIN_SWAY_PID}
    win_start "$program"
    win_find_window
    read -r w h <<<"$(win_size)"
    win_pointer_to $((w - 20)) $((h - 20))
    sleep 2
    local c0 s0 t0 c1 s1 t1 x0 x1
    c0=$(cpu_seconds "$WIN_PROGRAM_PID")
    s0=$(switches "$WIN_PROGRAM_PID")
    t0=$(now)
    sleep "$seconds"
    c1=$(cpu_seconds "$WIN_PROGRAM_PID")
    s1=$(switches "$WIN_PROGRAM_PID")
    t1=$(now)
    figures[$backend.idle]=$(awk -v a="$c0" -v b="$c1" -v s="$t0" -v e="$t1" 'BEGIN { printf "%.4f", (b - a) / (e - s) }')
    figures[$backend.wakeups]=$(awk -v a="$s0" -v b="$s1" -v s="$t0" -v e="$t1" 'BEGIN { printf "%.1f", (b - a) / (e - s) }')
    # Moves over the picture's middle, one 10 ms apart, to and fro.
    c0=$(cpu_seconds "$WIN_PROGRAM_PID")
    x0=$(cpu_seconds "$server")
    local i x y
    for i in $(seq "$moves"); do
        x=$((w / 4 + (i % 50) * w / 100))
        y=$((h / 3 + (i % 7) * 3))
        win_pointer_to "$x" "$y"
        sleep 0.01
    done
    sleep 1
    c1=$(cpu_seconds "$WIN_PROGRAM_PID")
    x1=$(cpu_seconds "$server")
    figures[$backend.motion]=$(awk -v a="$c0" -v b="$c1" -v n="$moves" 'BEGIN { printf "%.1f", (b - a) / n * 1e6 }')
    figures[$backend.server]=$(awk -v a="$x0" -v b="$x1" -v n="$moves" 'BEGIN { printf "%.1f", (b - a) / n * 1e6 }')
    win_teardown
}

measure x11
measure wayland
printf '%-8s %-22s %-16s %-26s %s\n' "" "idle CPU s / wall s" "wake-ups / s" "CPU per motion (program)" "(server)"
for backend in x11 wayland; do
    printf '%-8s %-22s %-16s %-26s %s\n' "$backend" "${figures[$backend.idle]}" \
        "${figures[$backend.wakeups]}" "${figures[$backend.motion]} us" "${figures[$backend.server]} us"
done
awk -v a="${figures[wayland.motion]}" -v b="${figures[x11.motion]}" \
    'BEGIN { printf "Wayland / X11, CPU per motion: %.2f (target <= 3)\n", a / b }'
