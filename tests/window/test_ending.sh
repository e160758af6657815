#!/usr/bin/env bash
# The ways the real program ends, with their exit codes: Quit confirmed with
# a click and the y key (0), the window's close button (0), SIGINT (255, as
# Ctrl-Break ends it), SIGTERM (143). Each starts once the program shows the
# menu and follows the pointer. After each, no window is left.
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR (close_window is built
# beside compare_window)
set -euo pipefail
program=$(realpath "$1")
close_window=$(dirname "$(realpath "$3")")/close_window
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/window/lib_pointer.sh
source "$(dirname "$0")/lib_pointer.sh"
win_setup "$2"
ptr_tools "$3" "$4"
[ -f "$PTR_GOLDEN/confirm_box.png" ] || win_fail "no golden image confirm_box.png (the scenario tests make it)"
declare -a quit
win_control quit menu_quit

end_by_quit() {
    ptr_click "${quit[@]}"
    ptr_expect confirm_box_open 20 --background "$PTR_GOLDEN/confirm_box.png"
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
    ptr_menu_ready "${how}_on_quit" "${quit[@]}"
    "$how"
    win_wait_exit 10
    [ "$WIN_EXIT_CODE" = "$expected" ] ||
        win_fail "$how: exit code $WIN_EXIT_CODE, expected $expected"
    if xdotool search --name '^Brindlewick$' >/dev/null 2>&1; then
        win_fail "$how: a Brindlewick window is still there"
    fi
    echo "$how: exit code $expected"
done
