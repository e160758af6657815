#!/usr/bin/env bash
# SIGINT and SIGTERM reach the real program wherever it waits: inside each of
# the four dialogs and during a result's two seconds. Each ends it with its
# exit code (255 for SIGINT, as Ctrl-Break ends it; 143 for SIGTERM) and no
# window is left. The time from the signal to the end is printed; the check
# only catches a program that does not end at all (the in-process fault tests
# show on the virtual clock that the end is immediate).
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR
set -euo pipefail
program=$(realpath "$1")
compare=$(realpath "$3")
golden=$(realpath -m "$4/start_screen.png")
source "$(dirname "$0")/lib.sh"
win_setup "$2"
[ -f "$golden" ] || win_fail "no golden image $golden (the scenario tests make it)"

# Where the pointer rests while the picture is looked at, and the boxes where
# a cursor may be: at the start and at the resting place.
park_x=300
park_y=180
cursor_boxes=(0 0 12 16 $((park_x - 4)) $((park_y - 4)) 24 20)

# Clicks, then parks the pointer clear of whatever opens.
click_at() {
    win_click "$compare" "$1" "$2"
    win_move "$compare" $park_x $park_y
}

# Waits (up to 10 s) until the picture is no longer the bare menu: a dialog
# or a result is on the screen.
wait_for_drawing() {
    local i shot=$WIN_OUT/$1.png
    for i in $(seq 50); do
        win_screenshot "$shot"
        "$compare" "$golden" "$shot" "${cursor_boxes[@]}" >/dev/null || return 0
        sleep 0.2
    done
    win_fail "$1: nothing opened ($shot)"
}

# Menu entries, at the middle of their text rows.
open_load_file() { click_at 40 50; }
open_choose_color() { click_at 40 60; }
open_hit_key() { click_at 40 70; }
open_quit() { click_at 40 80; }
show_result() {
    open_hit_key
    sleep 0.3
    xdotool key x
    sleep 0.3
}

cases=(
    # how to get there   signal  exit code
    "open_hit_key        INT     255"
    "open_hit_key        TERM    143"
    "open_quit           INT     255"
    "open_quit           TERM    143"
    "open_choose_color   INT     255"
    "open_choose_color   TERM    143"
    "open_load_file      INT     255"
    "open_load_file      TERM    143"
    "show_result         INT     255"
    "show_result         TERM    143"
)
for case in "${cases[@]}"; do
    read -r how signal expected <<<"$case"
    name="${how}_$signal"
    win_start "$program"
    win_find_window
    xdotool windowmove "$WINDOW_ID" 0 0
    sleep 0.5
    "$how"
    wait_for_drawing "$name"
    sent=$(date +%s%N)
    kill -"$signal" "$WIN_PROGRAM_PID"
    win_wait_exit 10
    ended=$(date +%s%N)
    [ "$WIN_EXIT_CODE" = "$expected" ] ||
        win_fail "$name: exit code $WIN_EXIT_CODE, expected $expected"
    if xdotool search --name '^Brindlewick$' >/dev/null 2>&1; then
        win_fail "$name: a Brindlewick window is still there"
    fi
    echo "$name: exit code $expected, ended $(((ended - sent) / 1000000)) ms after the signal"
done
