#!/usr/bin/env bash
# The ways the real program ends, with their exit codes: Quit confirmed with
# a click and the y key (0), the window's close button (0), SIGINT (255, as
# Ctrl-Break ends it), SIGTERM (143). After each, no window is left.
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR (close_window is built
# beside compare_window)
set -euo pipefail
program=$(realpath "$1")
compare=$(realpath "$3")
close_window=$(dirname "$compare")/close_window
source "$(dirname "$0")/lib.sh"
win_setup "$2"

end_by_quit() {
    # "Quit" is the fourth menu entry; its text runs from (20, 77) to (51, 84).
    win_click "$compare" 30 81
    sleep 0.2
    xdotool key y
}
end_by_closing() { "$close_window" "$WINDOW_ID"; }
end_by_sigint() { kill -INT "$WIN_PROGRAM_PID"; }
end_by_sigterm() { kill -TERM "$WIN_PROGRAM_PID"; }

cases=(
    # how            exit code
    "end_by_quit     0"
    "end_by_closing  0"
    "end_by_sigint   255"
    "end_by_sigterm  143"
)
for case in "${cases[@]}"; do
    read -r how expected <<<"$case"
    win_start "$program"
    win_find_window
    sleep 0.5
    "$how"
    win_wait_exit 10
    [ "$WIN_EXIT_CODE" = "$expected" ] ||
        win_fail "$how: exit code $WIN_EXIT_CODE, expected $expected"
    if xdotool search --name '^Brindlewick$' >/dev/null 2>&1; then
        win_fail "$how: a Brindlewick window is still there"
    fi
    echo "$how: exit code $expected"
done
