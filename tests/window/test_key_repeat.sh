#!/usr/bin/env bash
# A key held down repeats, also after the program has been idle long enough
# to sleep deeply (on Wayland the program makes the repeats itself, by its
# own clock, inside its event wait): x held for two seconds in the
# file selector's name field fills the field's fourteen places and the next
# repeat beeps, which starts the speaker (SDL's dummy audio driver runs a
# thread for the open device).
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR
set -euo pipefail
program=$(realpath "$1")
compare=$(realpath "$3")
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
win_setup "$2"
export SDL_AUDIODRIVER=dummy

threads() { find "/proc/$WIN_PROGRAM_PID/task" -mindepth 1 -maxdepth 1 | wc -l; }

win_start "$program"
win_find_window
win_click "$compare" 40 50 # "Load a file"
# Long enough for the idle program to fall into its long sleeps.
sleep 2
before=$(threads)
win_hold_key x 2000
for _ in $(seq 100); do
    [ "$(threads)" -gt "$before" ] && break
    sleep 0.1
done
[ "$(threads)" -gt "$before" ] ||
    win_fail "x held for two seconds did not fill the name field and beep ($WIN_BACKEND)"
echo "$WIN_BACKEND: x held for two seconds repeated past the field's end (a beep)"
