#!/usr/bin/env bash
# The ways the real program ends, with their exit codes: Quit confirmed with
# a click and the y key (0), the window's close button (0), SIGINT (255, as
# Ctrl-Break ends it), SIGTERM (143), SIGHUP (129) and the other signals that
# would kill it (128 + the number), and SIGTERM while the X server is stopped
# and answers nothing (143: the exit procedures hang on the server, and the
# watchdog ends the process). A signal must end the program through its own
# exit path, not kill it. Each starts once the program shows the menu and
# follows the pointer. After each, no window is left.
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
program_pid=""
trap '[ -z "$program_pid" ] || kill -9 "$program_pid" 2>/dev/null; win_cleanup' EXIT

end_by_quit() {
    ptr_click "${quit[@]}"
    ptr_expect confirm_box_open 20 --background "$PTR_GOLDEN/confirm_box.png"
    xdotool key y
}
end_by_closing() { "$close_window" "$WINDOW_ID"; }
end_by_sigint() { kill -INT "$program_pid"; }
end_by_sigterm() { kill -TERM "$program_pid"; }
end_by_sighup() { kill -HUP "$program_pid"; }
end_by_sigquit() { kill -QUIT "$program_pid"; }
end_by_sigusr1() { kill -USR1 "$program_pid"; }
end_by_sigusr2() { kill -USR2 "$program_pid"; }
end_by_sigalrm() { kill -ALRM "$program_pid"; }
end_by_sigterm_with_the_server_stopped() {
    kill -STOP "$WIN_XVFB_PID"
    kill -TERM "$program_pid"
    # Waits for the end here, with the server still stopped; it goes on again
    # either way, so that a hang fails the test instead of hanging it.
    local _ started=$SECONDS
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -CONT "$WIN_XVFB_PID"
    kill -0 "$program_pid" 2>/dev/null &&
        win_fail "SIGTERM did not end the program while the X server was stopped"
    echo "ended within about $((SECONDS - started)) s with the X server stopped"
}

cases=(
    # how            exit code
    "end_by_quit     0"
    "end_by_closing  0"
    "end_by_sigint   255"
    "end_by_sigterm  143"
    "end_by_sighup   129"
    "end_by_sigquit  131"
    "end_by_sigusr1  138"
    "end_by_sigusr2  140"
    "end_by_sigalrm  142"
    "end_by_sigterm_with_the_server_stopped 143"
)
# start_program: the program under a launcher that tells an exit from a
# death by signal (a shell shows both as 128 + n): the launcher exits with the
# program's exit code, or with 200 + n when signal n killed it, skipping the
# exit procedures. WIN_PROGRAM_PID is the launcher; signals go to program_pid.
start_program() {
    rm -f "$WIN_OUT/program.pid"
    (cd "$WIN_OUT" && exec python3 -c '
import subprocess, sys
child = subprocess.Popen(sys.argv[2:], stdin=subprocess.DEVNULL,
                         stdout=open("program.out", "w"), stderr=open("program.err", "w"))
with open(sys.argv[1] + ".new", "w") as f:
    f.write(str(child.pid))
import os
os.rename(sys.argv[1] + ".new", sys.argv[1])
code = child.wait()
sys.exit(code if code >= 0 else 200 - code)' "$WIN_OUT/program.pid" "$program") &
    WIN_PROGRAM_PID=$!
    local _
    for _ in $(seq 100); do
        [ -s "$WIN_OUT/program.pid" ] && break
        sleep 0.1
    done
    program_pid=$(cat "$WIN_OUT/program.pid")
}

for case in "${cases[@]}"; do
    read -r how expected <<<"$case"
    start_program
    win_find_window
    ptr_menu_ready "${how}_on_quit" "${quit[@]}"
    "$how"
    win_wait_exit 10
    program_pid=""
    [ "$WIN_EXIT_CODE" = "$expected" ] ||
        win_fail "$how: exit code $WIN_EXIT_CODE, expected $expected"
    if xdotool search --name '^Brindlewick$' >/dev/null 2>&1; then
        win_fail "$how: a Brindlewick window is still there"
    fi
    echo "$how: exit code $expected"
done
