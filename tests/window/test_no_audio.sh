#!/usr/bin/env bash
# Without a working audio device the speaker is silent, not a failure: with
# SDL's dummy driver and with a driver that does not exist, the file selector
# beeps at the fifteenth typed character, and the program goes on: Esc
# closes the selector, and Quit confirmed with y ends it with exit code 0.
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR
set -euo pipefail
program=$(realpath "$1")
compare=$(realpath "$3")
source "$(dirname "$0")/lib.sh"
win_setup "$2"

for driver in dummy nonexistent; do
    win_start env SDL_AUDIODRIVER=$driver "$program"
    win_find_window
    xdotool windowmove "$WINDOW_ID" 0 0
    sleep 0.5
    win_click "$compare" 40 50 # "Load a file"
    sleep 0.5
    # Fourteen characters fill the name field; the fifteenth beeps.
    xdotool type --delay 60 abcdefghijklmno
    sleep 0.5
    kill -0 "$WIN_PROGRAM_PID" 2>/dev/null || win_fail "$driver: the program ended at the beep"
    # Esc closes the selector; the y waits in the key buffer for "Quit?". A
    # click that lands while "Aborted" is shown is not seen, so click again
    # until the program has gone.
    xdotool key Escape y
    for _ in $(seq 10); do
        win_click "$compare" 40 80 # "Quit"
        kill -0 "$WIN_PROGRAM_PID" 2>/dev/null || break
        sleep 1
    done
    win_wait_exit 10
    [ "$WIN_EXIT_CODE" = 0 ] || win_fail "$driver: exit code $WIN_EXIT_CODE, expected 0"
    if grep -qi 'error\|sanitizer' "$WIN_OUT/program.out" "$WIN_OUT/program.err"; then
        win_fail "$driver: the program reported: $(cat "$WIN_OUT/program.out" "$WIN_OUT/program.err")"
    fi
    echo "SDL_AUDIODRIVER=$driver: fifteen characters typed (the fifteenth beeps), Esc, Quit: exit code 0"
done
