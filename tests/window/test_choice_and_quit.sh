#!/usr/bin/env bash
# "Choose a color" with real clicks: the choice box opens, option 2 gives
# "Your color is: " in brown and "Red" in red, which are wiped after their
# time; then "Quit" and YES end the program with exit code 0. Every step is
# checked on the whole screen, cursor included.
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR
set -euo pipefail
program=$(realpath "$1")
golden_dir=$(realpath -m "$4")
start=$golden_dir/start_screen.png
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_pointer.sh"
win_setup "$2"
ptr_tools "$3"
for name in start_screen choice_box confirm_box; do
    [ -f "$golden_dir/$name.png" ] || win_fail "no golden image $name.png (the scenario tests make it)"
done

# expect STEP SECONDS EXPECTED-SCREEN-STEPS...: waits for the screen.
expect() {
    local step=$1 seconds=$2
    shift 2
    ptr_expect_screen "$WIN_OUT/expected_$step.png" "$@"
    ptr_wait_screen "$seconds" "$WIN_OUT/expected_$step.png" "$WIN_OUT/$step.png" ||
        win_fail "$step: the screen is not as expected ($WIN_OUT/$step.png)"
    echo "$step: as expected"
}
# The start screen without the cursor it had at the origin.
bare_start=(--background "$start" --bar 0 0 11 15 0)

win_start "$program"
win_find_window
# The goldens of the two boxes were made with the entries clicked at these points.
ptr_move 40 60
expect on_choose_a_color 20 "${bare_start[@]}" --cursor 2 40 60
ptr_click 40 60
expect choice_box_open 20 --background "$golden_dir/choice_box.png"

# Option 2's circle. The result stays two seconds: only a screenshot taken
# meanwhile can match.
ptr_click 100 111
expect red_shown 5 "${bare_start[@]}" --text 200 100 3 "Your color is: " --text 200 110 2 Red \
    --cursor 1 100 111
expect result_wiped 20 "${bare_start[@]}" --cursor 1 100 111

ptr_move 40 80
expect on_quit 20 "${bare_start[@]}" --cursor 2 40 80
ptr_click 40 80
expect confirm_box_open 20 --background "$golden_dir/confirm_box.png"
ptr_click 150 113
win_wait_exit 10
[ "$WIN_EXIT_CODE" = 0 ] || win_fail "Quit and YES: exit code $WIN_EXIT_CODE, expected 0"
echo "Quit and YES: exit code 0"
