#!/usr/bin/env bash
# Console writes that fail: standard output on a full disk (/dev/full), closed,
# or a pipe whose reader has gone. A write the program makes while running
# (here the graphics error, without a display) ends it with the disk write
# error, 101, after its exit procedures; SIGPIPE never kills it. A write made
# while it is already ending (the "^C" of Ctrl+Break) keeps that end's code,
# 255.
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR
set -euo pipefail
program=$(realpath "$1")
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/window/lib_pointer.sh
source "$(dirname "$0")/lib_pointer.sh"
win_setup "$2"
ptr_tools "$3" "$4"

# start_with OUTPUT: the program in the background, its standard output one of
# full, closed or broken (a pipe with no reader; SIGPIPE at its default, as a
# shell leaves it).
start_with() {
    case "$1" in
        full) (cd "$WIN_OUT" && exec "$program" >/dev/full 2>program.err </dev/null) & ;;
        closed) (cd "$WIN_OUT" && exec "$program" >&- 2>program.err </dev/null) & ;;
        broken)
            (cd "$WIN_OUT" && exec python3 -c '
import os, signal, sys
read_end, write_end = os.pipe()
os.close(read_end)
os.dup2(write_end, 1)
os.close(write_end)
signal.signal(signal.SIGPIPE, signal.SIG_DFL)
os.execv(sys.argv[1], sys.argv[1:])' "$program" 2>program.err </dev/null) &
            ;;
    esac
    WIN_PROGRAM_PID=$!
}

no_display() { :; }
# "Hit a key", Ctrl+Break, then a key for the box to read: the read writes ^C.
ctrl_break() {
    win_find_window
    sleep 0.5
    ptr_click 40 70
    xdotool key ctrl+Pause
    sleep 0.2
    xdotool key x
}

cases=(
    # output  display  what happens  exit code
    "full     none     no_display    101"
    "closed   none     no_display    101"
    "broken   none     no_display    101"
    "full     X        ctrl_break    255"
    "closed   X        ctrl_break    255"
    "broken   X        ctrl_break    255"
)
x_display=$DISPLAY
for case in "${cases[@]}"; do
    read -r output display how expected <<<"$case"
    if [ "$display" = none ]; then unset DISPLAY; else export DISPLAY=$x_display; fi
    start_with "$output"
    export DISPLAY=$x_display
    "$how"
    win_wait_exit 10
    [ "$WIN_EXIT_CODE" = "$expected" ] ||
        win_fail "stdout $output, $how: exit code $WIN_EXIT_CODE, expected $expected"
    echo "stdout $output, $how: exit code $expected"
done
