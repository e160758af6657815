#!/usr/bin/env bash
# Quick clicks as people make them: xdotool's click (the release about 12 ms
# after the press) and a tap (press and release in one request batch, as a
# touchpad sends them, through the tap helper). No click is held.
#
# First 100 quick clicks, alternating the two kinds, open the Quit box and
# answer it NO, 50 times over; the screen is checked after every click, and
# the test counts the clicks that were answered: it must be all of them. The
# pointer moves and the button goes down at once, so a click also has to act
# where it was made. Then taps alone: option 2 of the choice box, a file of
# the file selector picked by one tap and opened by a second, a double tap
# (two taps in one batch) that picks and opens it, and YES in the Quit box,
# which ends the program with 0.
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR
set -euo pipefail
program=$(realpath "$1")
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/window/lib_pointer.sh
source "$(dirname "$0")/lib_pointer.sh"
win_setup "$2"
ptr_tools "$3" "$4"
for name in choice_box confirm_box; do
    [ -f "$PTR_GOLDEN/$name.png" ] || win_fail "no golden image $name.png (the scenario tests make it)"
done
declare -a quit no choose_color red load_file first_row yes
win_control quit menu_quit
win_control no quit_no
win_control choose_color menu_choose_color
win_control red color_red
win_control load_file menu_load_file
win_control first_row selector_first_row
win_control yes quit_yes
tap_helper=$(dirname "$PTR_COMPARE")/tap
[ -x "$tap_helper" ] || win_fail "no tap helper beside $PTR_COMPARE"

fixture=$(mktemp -d)
trap 'win_cleanup; rm -rf "$fixture"' EXIT
touch "$fixture/GAME.EXE"


ptr_start_in "$fixture" "$program"
win_find_window

# ---- 100 quick clicks on the Quit box: Quit, then NO. The cursor is left
# out where it may be, at either place.
cursors=("${quit[@]}" 12 16 "${no[@]}" 12 16)
ptr_expect_screen "$WIN_OUT/expected_menu.png" "${PTR_BARE_START[@]}"
ptr_expect_screen "$WIN_OUT/expected_box.png" --background "$PTR_GOLDEN/confirm_box.png"
ptr_move "${quit[@]}"
ptr_wait_screen 20 "$WIN_OUT/expected_menu.png" "$WIN_OUT/menu.png" "${cursors[@]}" >/dev/null ||
    win_fail "the menu is not shown ($WIN_OUT/menu.png)"

# quick_click KIND X Y: moves there and, with no pause, clicks (KIND click)
# or taps (KIND tap).
quick_click() {
    ptr_move "$2" "$3"
    if [ "$1" = click ]; then xdotool click 1; else "$tap_helper" 1; fi
}

# answered KIND X Y SCREEN: one quick click, and whether SCREEN followed
# within 3 s. A missed click is counted and made again until it is answered,
# so that the rest can still be counted.
clicks=0
missed=0
answered() {
    local kind=$1 x=$2 y=$3 screen=$4 tries=0
    while :; do
        quick_click "$kind" "$x" "$y"
        clicks=$((clicks + 1))
        if ptr_wait_screen 3 "$WIN_OUT/expected_$screen.png" "$WIN_OUT/$screen.png" \
            "${cursors[@]}" >/dev/null; then
            return 0
        fi
        missed=$((missed + 1))
        echo "a $kind at ($x, $y) was not answered: $WIN_OUT/$screen.png"
        tries=$((tries + 1))
        [ "$tries" -lt 3 ] || win_fail "the $screen screen never came"
    done
}

for cycle in $(seq 50); do
    if [ $((cycle % 2)) = 1 ]; then open=click answer=tap; else open=tap answer=click; fi
    answered "$open" "${quit[@]}" box
    answered "$answer" "${no[@]}" menu
done
echo "quick clicks answered: $((clicks - missed)) of $clicks (xdotool clicks and taps, half each)"
[ "$missed" = 0 ] || win_fail "$missed of $clicks quick clicks were not answered"

# ---- Taps on the choice box: it opens, option 2 gives "Red".
ptr_menu_ready on_choose_a_color "${choose_color[@]}"
ptr_tap "${choose_color[@]}"
ptr_expect choice_box_open 20 --background "$PTR_GOLDEN/choice_box.png"
ptr_tap "${red[@]}"
ptr_expect red_shown 5 "${PTR_BARE_START[@]}" --text 200 100 3 "Your color is: " \
    --text 200 110 2 Red --cursor 1 "${red[@]}"
ptr_expect red_wiped 20 "${PTR_BARE_START[@]}" --cursor 1 "${red[@]}"

# ---- Taps on the file selector: ., .. and GAME.EXE on row 2.
list_x=74
list_right=178
row_x=${first_row[0]}
row_y=$((first_row[1] + 20))
read -r -a row_only <<<"$(ptr_only $list_x 71 $((list_right - list_x + 1)) 10)"
read -r -a field_only <<<"$(ptr_only 114 170 177 11)"
# open_selector STEP: taps "Load a file" and waits for GAME.EXE on row 2.
open_selector() {
    ptr_tap "${load_file[@]}"
    ptr_expect_screen "$WIN_OUT/expected_row.png" --bar $list_x 50 $list_right 150 3 \
        --text 82 80 0 GAME.EXE
    ptr_wait_screen 20 "$WIN_OUT/expected_row.png" "$WIN_OUT/$1.png" "${row_only[@]}" >/dev/null ||
        win_fail "$1: the selector does not show GAME.EXE on row 2 ($WIN_OUT/$1.png)"
    echo "$1: GAME.EXE on row 2"
}
# expect_selected STEP: "You selected:" GAME.EXE is shown, then wiped.
expect_selected() {
    ptr_expect "$1" 5 "${PTR_BARE_START[@]}" --text 200 90 1 "You selected:" \
        --text 200 100 1 GAME.EXE --cursor 1 "$row_x" "$row_y"
    ptr_expect "$1_wiped" 20 "${PTR_BARE_START[@]}" --cursor 1 "$row_x" "$row_y"
}

open_selector selector_open
ptr_tap "$row_x" "$row_y"
ptr_expect_screen "$WIN_OUT/expected_field.png" --bar 114 170 290 180 3 --text 114 180 0 GAME.EXE
ptr_wait_screen 20 "$WIN_OUT/expected_field.png" "$WIN_OUT/name_field.png" "${field_only[@]}" >/dev/null ||
    win_fail "the first tap did not put GAME.EXE in the name field ($WIN_OUT/name_field.png)"
echo "first tap: GAME.EXE in the name field"
ptr_tap "$row_x" "$row_y"
expect_selected second_tap_opens

open_selector selector_again
ptr_tap "$row_x" "$row_y" 2
expect_selected double_tap_opens

# ---- Taps on the Quit box: YES ends the program.
ptr_tap "${quit[@]}"
ptr_expect quit_box_open 20 --background "$PTR_GOLDEN/confirm_box.png"
ptr_tap "${yes[@]}"
win_wait_exit 10
[ "$WIN_EXIT_CODE" = 0 ] || win_fail "Quit and YES: exit code $WIN_EXIT_CODE, expected 0"
echo "Quit and YES by taps: exit code 0"
