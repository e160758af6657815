#!/usr/bin/env bash
# SIGINT and SIGTERM reach the real program wherever it waits: inside each of
# the four dialogs and during a result's two seconds. Each ends it with its
# exit code (255 for SIGINT, as Ctrl-Break ends it; 143 for SIGTERM) and no
# window is left. The signal is sent once the screen shows the place; the
# time from the signal to the end is printed; the check only catches a
# program that does not end at all (the in-process fault tests show on the
# virtual clock that the end is immediate).
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR
set -euo pipefail
program=$(realpath "$1")
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/window/lib_pointer.sh
source "$(dirname "$0")/lib_pointer.sh"
win_setup "$2"
ptr_tools "$3" "$4"
for name in message_box choice_box confirm_box; do
    [ -f "$PTR_GOLDEN/$name.png" ] || win_fail "no golden image $name.png (the scenario tests make it)"
done
declare -a load_file choose_color hit_key quit
win_control load_file menu_load_file
win_control choose_color menu_choose_color
win_control hit_key menu_hit_key
win_control quit menu_quit
read -r -a field_only <<<"$(ptr_only 114 170 177 11)"

# Each opens its place from the menu, the pointer on the entry, and waits for
# the screen that shows it. The boxes' goldens were made with the entries
# clicked at these points.
open_hit_key() {
    ptr_click "${hit_key[@]}"
    ptr_expect "$1" 20 --background "$PTR_GOLDEN/message_box.png"
}
open_quit() {
    ptr_click "${quit[@]}"
    ptr_expect "$1" 20 --background "$PTR_GOLDEN/confirm_box.png"
}
open_choose_color() {
    ptr_click "${choose_color[@]}"
    ptr_expect "$1" 20 --background "$PTR_GOLDEN/choice_box.png"
}
# The selector's list depends on the folder it starts in: its empty name
# field shows that it is open.
open_load_file() {
    ptr_click "${load_file[@]}"
    ptr_expect_screen "$WIN_OUT/expected_$1.png" --bar 114 170 290 180 3
    ptr_wait_screen 20 "$WIN_OUT/expected_$1.png" "$WIN_OUT/$1.png" "${field_only[@]}" >/dev/null ||
        win_fail "$1: the file selector did not open ($WIN_OUT/$1.png)"
}
show_result() {
    open_hit_key "$1_box"
    xdotool key x
    ptr_expect "$1" 5 "${PTR_BARE_START[@]}" --text 200 100 1 '"x" key hit' \
        --cursor 1 "${hit_key[@]}"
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
    case $how in
        open_hit_key | show_result) ptr_menu_ready "${name}_menu" "${hit_key[@]}" ;;
        open_quit) ptr_menu_ready "${name}_menu" "${quit[@]}" ;;
        open_choose_color) ptr_menu_ready "${name}_menu" "${choose_color[@]}" ;;
        open_load_file) ptr_menu_ready "${name}_menu" "${load_file[@]}" ;;
    esac
    "$how" "$name"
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
