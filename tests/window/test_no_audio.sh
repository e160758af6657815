#!/usr/bin/env bash
# Without a working audio device the speaker is silent, not a failure: with
# SDL's dummy driver and with a driver that does not exist, the file selector
# beeps at the fifteenth typed character, and the program goes on: Esc
# closes the selector ("Aborted"), and Quit confirmed with y ends it with
# exit code 0.
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR
set -euo pipefail
program=$(realpath "$1")
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/window/lib_pointer.sh
source "$(dirname "$0")/lib_pointer.sh"
win_setup "$2"
ptr_tools "$3" "$4"
[ -f "$PTR_GOLDEN/confirm_box.png" ] || win_fail "no golden image confirm_box.png (the scenario tests make it)"
declare -a load_file quit
win_control load_file menu_load_file
win_control quit menu_quit

# The name field: colour 3 from (114, 170) to (290, 180), the name written at
# (114, 180); only it is compared.
read -r -a field_only <<<"$(ptr_only 114 170 177 11)"
# field STEP TEXT: waits for the name field to show TEXT.
field() {
    ptr_expect_screen "$WIN_OUT/expected_$1.png" --bar 114 170 290 180 3 --text 114 180 0 "$2"
    ptr_wait_screen 20 "$WIN_OUT/expected_$1.png" "$WIN_OUT/$1.png" "${field_only[@]}" >/dev/null ||
        win_fail "$1: the name field does not show \"$2\" ($WIN_OUT/$1.png)"
    echo "$1: the name field shows \"$2\""
}

for driver in dummy nonexistent; do
    win_start env SDL_AUDIODRIVER=$driver "$program"
    win_find_window
    ptr_menu_ready "${driver}_menu" "${load_file[@]}"
    ptr_click "${load_file[@]}"
    field "${driver}_selector_open" ""
    # Fourteen characters fill the name field; the fifteenth beeps.
    xdotool type --delay 60 abcdefghijklmno
    field "${driver}_field_full" abcdefghijklmn
    # Keys are taken in order: "Aborted" after Esc means the beep is behind.
    xdotool key Escape
    ptr_expect "${driver}_aborted" 20 "${PTR_BARE_START[@]}" --text 200 100 1 Aborted \
        --cursor 1 "${load_file[@]}"
    ptr_expect "${driver}_aborted_wiped" 20 "${PTR_BARE_START[@]}" --cursor 1 "${load_file[@]}"
    ptr_click "${quit[@]}"
    ptr_expect "${driver}_quit_box" 20 --background "$PTR_GOLDEN/confirm_box.png"
    xdotool key y
    win_wait_exit 10
    [ "$WIN_EXIT_CODE" = 0 ] || win_fail "$driver: exit code $WIN_EXIT_CODE, expected 0"
    if grep -qi 'error\|sanitizer' "$WIN_OUT/program.out" "$WIN_OUT/program.err"; then
        win_fail "$driver: the program reported: $(cat "$WIN_OUT/program.out" "$WIN_OUT/program.err")"
    fi
    echo "SDL_AUDIODRIVER=$driver: fifteen characters typed (the fifteenth beeps), Esc, Quit: exit code 0"
done
