#!/usr/bin/env bash
# The program under a memory limit (ulimit -v) in a folder of 100,050 entries:
# started there, "Load a file" either shows the selector (a listing too big for
# the memory fails as a DOS call and lists as empty) or the program ends
# cleanly: with run-time error 203 after its exit procedures, or, when not even
# the display can be had, with the graphics error. Never an abort, a death by
# signal or a hang; start-up included. A SIGTERM ends what is still running.
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR
set -euo pipefail
program=$(realpath "$1")
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/window/lib_pointer.sh
source "$(dirname "$0")/lib_pointer.sh"
win_setup "$2"
ptr_tools "$3" "$4"

huge=$WIN_OUT/huge
mkdir -p "$huge"
python3 - "$huge" <<'PY'
import os, sys
root = sys.argv[1]
for i in range(100000):
    open(os.path.join(root, "a long file name %06d.exe" % i), "w").close()
for i in range(50):
    os.mkdir(os.path.join(root, "folder %02d" % i))
PY

# The selector's list field (colour 3) where the start screen is black: its
# left margin, left of any name, below the menu.
ptr_expect_screen "$WIN_OUT/expected_list_margin.png" --bar 74 100 81 149 3
read -ra margin <<<"$(ptr_only 74 100 8 50)"

# wait_window_or_exit SECONDS: the window appeared (0) or the program ended (1).
wait_window_or_exit() {
    local deadline=$((SECONDS + $1))
    while [ "$SECONDS" -lt "$deadline" ]; do
        WINDOW_ID=$(xdotool search --onlyvisible --name '^Brindlewick$' 2>/dev/null | head -n 1) || true
        [ -n "$WINDOW_ID" ] && return 0
        kill -0 "$WIN_PROGRAM_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    win_fail "neither a window nor the program's end within $1 s"
}

# clean_end CODE OUT: an end the program chose itself, with what it says.
clean_end() {
    case "$1" in
        203) grep -q '^Runtime error 203 at ' "$2" || win_fail "203 without its report: $(cat "$2")" ;;
        1) grep -q '^Cannot initialize graphics' "$2" || win_fail "exit 1 without the graphics error" ;;
        143) ;;
        *) win_fail "exit code $1 (output: $(cat "$2"); errors: $(head -c 600 "$WIN_OUT/program.err"))" ;;
    esac
}

for limit in 35000 30000; do
    (cd "$huge" && ulimit -v "$limit" &&
        exec "$program" >"$WIN_OUT/program.out" 2>"$WIN_OUT/program.err" </dev/null) &
    WIN_PROGRAM_PID=$!
    if wait_window_or_exit 20; then
        sleep 0.5
        ptr_click 40 50
        if ptr_wait_screen 20 "$WIN_OUT/expected_list_margin.png" "$WIN_OUT/limit$limit.png" \
            "${margin[@]}" >/dev/null; then
            what="the selector shown"
            kill -TERM "$WIN_PROGRAM_PID" 2>/dev/null || true
        else
            what="no selector"
        fi
    else
        what="ended at start"
    fi
    win_wait_exit 20
    clean_end "$WIN_EXIT_CODE" "$WIN_OUT/program.out"
    echo "ulimit -v $limit: $what, exit code $WIN_EXIT_CODE"
done
