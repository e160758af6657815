#!/usr/bin/env bash
# The real window shows the start screen exactly: every emulated pixel's
# centre in a screenshot has its golden colour, at the opening size and after
# resizes to sizes that are not whole multiples (black bars, the linear part
# of the scaling). The host pointer, placed over one emulated pixel, brings
# the software cursor to exactly that pixel at every size.
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR
set -euo pipefail
program=$(realpath "$1")
compare=$(realpath "$3")
golden=$(realpath -m "$4/start_screen.png")
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
win_setup "$2"
[ -f "$golden" ] || win_fail "no golden image $golden (the scenario tests make it)"

# The golden image is the screen just before the first mouse read, with the
# cursor at the origin. Here the cursor goes where the host pointer is put.
cursor_x=280
cursor_y=150
cursor_boxes=(0 0 12 16 "$cursor_x" "$cursor_y" 12 16)
# Everything but the cursor's box at the pointer.
all_but_cursor=(0 0 320 "$cursor_y" 0 $((cursor_y + 16)) 320 200
    0 "$cursor_y" "$cursor_x" 16 $((cursor_x + 12)) "$cursor_y" 320 16)

xdotool mousemove 1023 767
win_start "$program"
win_find_window
xdotool windowmove "$WINDOW_ID" 0 0

# The screenshots wait for the program to have drawn the new size; events
# reach it in order, so the pointer's move is seen after the resize.
for size in "" "1000 700" "700 700" "641 481" "1024 768"; do
    read -r -a wh <<<"$size"
    [ -z "$size" ] || xdotool windowsize "$WINDOW_ID" "${wh[@]}"
    win_move "$compare" $cursor_x $cursor_y
    name=$(echo "${size:-opening}" | tr ' ' 'x')
    shot=$WIN_OUT/$name.png
    win_expect_picture "$compare" "$golden" "$shot" "${cursor_boxes[@]}" ||
        win_fail "window $(win_size): the picture is not the start screen ($shot)"
    if "$compare" "$golden" "$shot" "${all_but_cursor[@]}" >/dev/null; then
        win_fail "window $(win_size): no cursor at ($cursor_x, $cursor_y) ($shot)"
    fi
done
echo "start screen shown exactly, cursor under the pointer, at every size"
