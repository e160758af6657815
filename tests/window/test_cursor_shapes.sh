#!/usr/bin/env bash
# The cursor takes its shape from where the host pointer puts it: the
# pointing hand over a menu entry, the open hand over the rest of the menu
# panel, the arrow off the panel, on both sides of each edge. Each time the
# whole screen is checked: the start screen, with the cursor in that shape at
# the pointer and nothing left where it was before.
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR
set -euo pipefail
program=$(realpath "$1")
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/window/lib_pointer.sh
source "$(dirname "$0")/lib_pointer.sh"
win_setup "$2"
ptr_tools "$3" "$4"

cases=(
    # x   y    shape  where
    "40   60   2      inside_Choose_a_color"
    "20   46   2      first_pixel_of_Load_a_file"
    "150  85   2      last_pixel_of_Quit"
    "5    30   1      panel_above_the_entries"
    "19   46   1      panel_left_of_Load_a_file"
    "151  85   1      panel_right_of_Quit"
    "160  95   1      last_pixel_of_the_panel"
    "200  150  3      far_off_the_panel"
    "161  95   3      right_of_the_panel"
    "160  96   3      below_the_panel"
)

win_start "$program"
win_find_window
for case in "${cases[@]}"; do
    read -r x y shape where <<<"$case"
    ptr_move "$x" "$y"
    # The screen the program started with loses its cursor at the origin.
    expected=$WIN_OUT/expected_$where.png
    ptr_expect_screen "$expected" "${PTR_BARE_START[@]}" --cursor "$shape" "$x" "$y"
    shot=$WIN_OUT/$where.png
    if ! verdict=$(ptr_wait_screen 15 "$expected" "$shot"); then
        seen="no cursor shape"
        for other in 1 2 3; do
            ptr_expect_screen "$WIN_OUT/other.png" "${PTR_BARE_START[@]}" --cursor "$other" "$x" "$y"
            "$PTR_COMPARE" "$WIN_OUT/other.png" "$shot" >/dev/null && seen="shape $other"
        done
        win_fail "$where ($x, $y): expected shape $shape, the screen shows $seen: $verdict ($shot)"
    fi
    echo "$where ($x, $y): shape $shape"
done
