#!/usr/bin/env bash
# The window opens sized for the screen: the largest whole multiple of
# 320x240 whose window and frame fit in four fifths of the screen (the frame
# assumed where no window manager says), at least 640x480 where that fits,
# and on the screen. Under Xvfb at 1280x720, 1920x1080 and 3840x2160, and on
# headless Wayland outputs of 3840x2160 at scale 2 and 1920x1080 at scale
# 1.5, where the window is in desktop units and its picture must be drawn at
# the output's pixels: the screenshot has the scale times the window's size
# and is every pixel as the program draws it at that size (every emulated
# pixel's edges soft by at most one pixel, its centre exact), not enlarged
# by the compositor.
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR
set -euo pipefail
program=$(realpath "$1")
out=$(realpath -m "$2")
compare=$(realpath "$3")
golden=$(realpath -m "$4/start_screen.png")
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/window/lib_pointer.sh
source "$(dirname "$0")/lib_pointer.sh"
[ -f "$golden" ] || win_fail "no golden image $golden (the scenario tests make it)"
# The golden image has the cursor at the origin; here it goes where the
# pointer is put.
start_with_cursor=(--background "$golden" --bar 0 0 11 15 0 --cursor 3 280 150)

cases=(
    # backend  screen     scale  window    screenshot
    "x11       1280x720   1      640x480   640x480"
    "x11       1920x1080  1      960x720   960x720"
    "x11       3840x2160  1      1920x1440 1920x1440"
    "wayland   3840x2160  2      960x720   1920x1440"
    "wayland   1920x1080  1.5    640x480   960x720"
)
for case in "${cases[@]}"; do
    read -r WIN_BACKEND WIN_SCREEN WIN_SCALE window shot_size <<<"$case"
    if [ "$WIN_BACKEND" = wayland ] && ! command -v sway >/dev/null; then
        win_fail "sway is not installed (tools/setup-deps.sh installs it)"
    fi
    name=$WIN_BACKEND-$WIN_SCREEN-$WIN_SCALE
    win_setup "$out/$name"
    ptr_tools "$compare"
    win_start "$program"
    win_find_window
    got_size=$(win_size | tr -d '\n' | sed 's/ *$//; s/ /x/')
    [ "$got_size" = "$window" ] || win_fail "$name: the window is $got_size, expected $window"
    if [ "$WIN_BACKEND" = x11 ]; then
        eval "$(xdotool getwindowgeometry --shell "$WINDOW_ID")"
        if [ "$X" -lt 0 ] || [ "$Y" -lt 0 ] || [ $((X + WIDTH)) -gt "${WIN_SCREEN%x*}" ] ||
            [ $((Y + HEIGHT)) -gt "${WIN_SCREEN#*x}" ]; then
            win_fail "$name: the window at ($X, $Y) is not all on the screen"
        fi
    fi
    ptr_move 280 150
    shot=$WIN_OUT/opening.png
    expected=$WIN_OUT/expected.png
    ptr_expect_screen "$expected" "${start_with_cursor[@]}"
    ptr_wait_screen 20 "$expected" "$shot" || win_fail "$name: the picture is not the start screen ($shot)"
    actual=$(identify -format '%wx%h' "$shot")
    [ "$actual" = "$shot_size" ] || win_fail "$name: the screenshot is $actual, expected $shot_size"
    if [ "$WIN_SCALE" != 1 ]; then
        "$compare" --sharp "$expected" "$shot" || win_fail "$name: the picture is not sharp ($shot)"
    fi
    echo "$name: window $got_size, picture ${actual} pixels"
    win_teardown
done
