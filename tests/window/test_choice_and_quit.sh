#!/usr/bin/env bash
# "Choose a color" with real clicks: the choice box opens, option 2 gives
# "Your color is: " in brown and "Red" in red, which are wiped after their
# time; then "Quit" and YES end the program with exit code 0. Every step is
# checked on the whole screen, cursor included.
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
declare -a choose_color red quit yes
win_control choose_color menu_choose_color
win_control red color_red
win_control quit menu_quit
win_control yes quit_yes

win_start "$program"
win_find_window
# The goldens of the two boxes were made with the entries clicked at these points.
ptr_menu_ready on_choose_a_color "${choose_color[@]}"
ptr_click "${choose_color[@]}"
ptr_expect choice_box_open 20 --background "$PTR_GOLDEN/choice_box.png"

# Option 2's circle. The result stays two seconds: only a screenshot taken
# meanwhile can match.
ptr_click "${red[@]}"
ptr_expect red_shown 5 "${PTR_BARE_START[@]}" --text 200 100 3 "Your color is: " \
    --text 200 110 2 Red --cursor 1 "${red[@]}"
ptr_expect result_wiped 20 "${PTR_BARE_START[@]}" --cursor 1 "${red[@]}"

ptr_menu_ready on_quit "${quit[@]}"
ptr_click "${quit[@]}"
ptr_expect confirm_box_open 20 --background "$PTR_GOLDEN/confirm_box.png"
ptr_click "${yes[@]}"
win_wait_exit 10
[ "$WIN_EXIT_CODE" = 0 ] || win_fail "Quit and YES: exit code $WIN_EXIT_CODE, expected 0"
echo "Quit and YES: exit code 0"
