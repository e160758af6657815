#!/usr/bin/env bash
# The speaker's device is open only around a beep: the file selector beeps at
# the fifteenth typed character; SDL's audio thread appears with the beep and
# goes again once the speaker has been quiet (the device closed, SDL's audio
# left), leaving the program with the threads it had before; the next beep
# opens the device again and it closes again. The program then ends normally.
# (SDL's dummy audio driver, which runs a thread per open device as the real
# ones do; bench/speaker_idle.sh measures a sound server.)
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR
set -euo pipefail
program=$(realpath "$1")
compare=$(realpath "$3")
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
win_setup "$2"
export SDL_AUDIODRIVER=dummy

threads() { find "/proc/$WIN_PROGRAM_PID/task" -mindepth 1 -maxdepth 1 | wc -l; }

# wait_threads TEST COUNT WHAT: waits (up to 20 s) until the thread count
# compares to COUNT as TEST (-gt, -eq) says.
wait_threads() {
    local now
    for _ in $(seq 200); do
        now=$(threads)
        case $1 in
            -gt) [ "$now" -gt "$2" ] && return 0 ;;
            -eq) [ "$now" -eq "$2" ] && return 0 ;;
        esac
        sleep 0.1
    done
    win_fail "$3: the program has $now threads (expected $1 $2)"
}

win_start "$program"
win_find_window
sleep 0.5
win_click "$compare" 40 50 # "Load a file"
sleep 0.5
before=$(threads)
# Fourteen characters fill the name field; the fifteenth beeps.
win_type abcdefghijklmn
sleep 0.5
[ "$(threads)" -eq "$before" ] || win_fail "threads changed before any beep: $before, now $(threads)"
win_type o
wait_threads -gt "$before" "the first beep"
echo "first beep: $(threads) threads (before: $before)"
wait_threads -eq "$before" "after the first beep"
echo "after it: $before threads again"
win_type p
wait_threads -gt "$before" "the second beep"
wait_threads -eq "$before" "after the second beep"
echo "second beep: opened and closed again"
win_key Escape y
for _ in $(seq 10); do
    win_click "$compare" 40 80 # "Quit"
    kill -0 "$WIN_PROGRAM_PID" 2>/dev/null || break
    sleep 1
done
win_wait_exit 10
[ "$WIN_EXIT_CODE" = 0 ] || win_fail "exit code $WIN_EXIT_CODE, expected 0"
echo "Quit: exit code 0"
