#!/usr/bin/env bash
# Keys in the real window on three keyboard layouts: the test's own Xvfb is
# set to us, de and fr with setxkbmap, and xdotool types each key by its
# keysym, so the X server sends the key codes a keyboard of that layout sends
# (German Z sits where the US Y does; AltGr is the right Alt key, a level-3
# shift; the acute accent is a dead key). "Hit a key" shows what the program
# read: the character, or "Mouse clicked" for a two-code key, whose second
# code then answers the next "Hit a key" as soon as it opens. Last, Ctrl+Break
# in an open box ends the program with "^C" and exit code 255.
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR
set -euo pipefail
program=$(realpath "$1")
golden_dir=$(realpath -m "$4")
start=$golden_dir/start_screen.png
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/window/lib_pointer.sh
source "$(dirname "$0")/lib_pointer.sh"
win_setup "$2"
ptr_tools "$3" "$4"
command -v setxkbmap >/dev/null || win_fail "setxkbmap is not installed (tools/setup-deps.sh installs it)"
for name in start_screen message_box; do
    [ -f "$golden_dir/$name.png" ] || win_fail "no golden image $name.png (the scenario tests make it)"
done
# Dead keys compose through X's input method, which needs a UTF-8 locale.
export LC_ALL=C.UTF-8

# The start screen without the cursor it had at the origin; the entry "Hit a
# key" is clicked at (40, 70), where the closed box leaves the open hand.
bare_start=(--background "$start" --bar 0 0 11 15 0)
after=(--cursor 1 40 70)

# expect STEP SECONDS EXPECTED-SCREEN-STEPS...: waits for the screen.
expect() {
    local step=$1 seconds=$2
    shift 2
    ptr_expect_screen "$WIN_OUT/expected_$step.png" "$@"
    ptr_wait_screen "$seconds" "$WIN_OUT/expected_$step.png" "$WIN_OUT/$step.png" >/dev/null ||
        win_fail "$step: the screen is not as expected ($WIN_OUT/$step.png)"
}

# hit_key STEP SHOWN [KEY...]: opens "Hit a key", types the keys (none: a
# code is pending), and waits for the result SHOWN and for its wipe.
hit_key() {
    local step=$1 shown=$2
    shift 2
    ptr_click 40 70
    if [ $# -gt 0 ]; then
        expect "${step}_open" 10 --background "$golden_dir/message_box.png"
        xdotool key "$@"
    fi
    expect "${step}_shown" 10 "${bare_start[@]}" --text 200 100 1 "$shown" "${after[@]}"
    expect "${step}_wiped" 10 "${bare_start[@]}" "${after[@]}"
    echo "$step: $(printf '%q' "$shown")"
}

# layout NAME: the program started anew on the layout NAME.
layout() {
    if [ -n "$WIN_PROGRAM_PID" ]; then
        kill "$WIN_PROGRAM_PID" 2>/dev/null || true
        wait "$WIN_PROGRAM_PID" 2>/dev/null || true
        WIN_PROGRAM_PID=""
    fi
    setxkbmap -layout "$1" || win_fail "setxkbmap -layout $1 failed"
    win_start "$program"
    win_find_window
    ptr_move 40 70
    expect "$1_start" 20 "${bare_start[@]}" --cursor 2 40 70
}

layout us
hit_key us_alt_x "Mouse clicked" alt+x
hit_key us_alt_x_second '"-" key hit'
hit_key us_ctrl_left "Mouse clicked" ctrl+Left
hit_key us_ctrl_left_second '"s" key hit'

layout de
hit_key de_ctrl_z $'"\x1a" key hit' ctrl+z
hit_key de_altgr_q '"@" key hit' ISO_Level3_Shift+q
hit_key de_section $'"\x15" key hit' shift+3
hit_key de_dead_acute $'"\x82" key hit' dead_acute e

layout fr
hit_key fr_ctrl_a $'"\x01" key hit' ctrl+a
hit_key fr_alt_1 "Mouse clicked" alt+ampersand
hit_key fr_alt_1_second '"x" key hit'

# Ctrl+Break (Ctrl+Pause) in an open box: no other key, "^C" and exit code 255.
ptr_click 40 70
expect break_open 10 --background "$golden_dir/message_box.png"
xdotool key ctrl+Pause
win_wait_exit 10
[ "$WIN_EXIT_CODE" = 255 ] || win_fail "Ctrl+Break: exit code $WIN_EXIT_CODE, expected 255"
[ "$(cat "$WIN_OUT/program.out")" = "^C" ] ||
    win_fail "Ctrl+Break: the program wrote $(printf '%q' "$(cat "$WIN_OUT/program.out")"), expected ^C"
echo "Ctrl+Break: ^C, exit code 255"
