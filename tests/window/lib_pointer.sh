# shellcheck shell=bash
# Pointer and screen helpers for the real-window tests that drive the menu
# and the dialogs: pointing at framebuffer pixels, quick clicks and taps, the
# expected screen drawn by expect_screen, and waits that poll the window until
# it shows what is expected.
#
# Source lib.sh first, then this file, and call ptr_tools COMPARE_WINDOW
# [GOLDEN_DIR]: expect_screen is built beside compare_window; the golden
# folder gives PTR_GOLDEN and PTR_BARE_START (ptr_menu_ready needs them).

PTR_COMPARE=""
PTR_EXPECT=""
PTR_GOLDEN=""
# The start screen without the cursor it had at the origin: the background of
# every expected menu screen.
PTR_BARE_START=()

ptr_tools() {
    PTR_COMPARE=$(realpath "$1")
    PTR_EXPECT=$(dirname "$PTR_COMPARE")/expect_screen
    [ -x "$PTR_EXPECT" ] || win_fail "no expect_screen beside $PTR_COMPARE"
    [ -n "${2:-}" ] || return 0
    PTR_GOLDEN=$(realpath -m "$2")
    [ -f "$PTR_GOLDEN/start_screen.png" ] ||
        win_fail "no golden image start_screen.png in $PTR_GOLDEN (the scenario tests make it)"
    PTR_BARE_START=(--background "$PTR_GOLDEN/start_screen.png" --bar 0 0 11 15 0)
}

# ptr_start_in DIR PROGRAM [ARGS...]: as win_start, but with DIR as the
# program's working directory (its C: drive starts there); its output still
# goes to OUTDIR.
ptr_start_in() {
    local dir=$1
    shift
    (cd "$dir" && exec "$@" >"$WIN_OUT/program.out" 2>"$WIN_OUT/program.err" </dev/null) &
    # shellcheck disable=SC2034  # lib.sh's
    WIN_PROGRAM_PID=$!
}

# ptr_move X Y: the host pointer onto the centre of framebuffer pixel (X, Y).
ptr_move() {
    win_move "$PTR_COMPARE" "$1" "$2"
}

# ptr_click X Y: a quick click there, as win_click makes it.
ptr_click() {
    win_click "$PTR_COMPARE" "$1" "$2"
}

# ptr_tap X Y [COUNT]: a tap there (press and release in one batch), as
# win_tap makes it.
ptr_tap() {
    win_tap "$PTR_COMPARE" "$@"
}

# ptr_expect_screen OUT.png STEP...: the expected screen (see expect_screen).
ptr_expect_screen() {
    "$PTR_EXPECT" "$@" || win_fail "expect_screen could not draw $1"
}

# ptr_only X Y W H: the rectangles compare_window should leave out so that
# only the framebuffer rectangle (X, Y, W, H) is compared.
ptr_only() {
    local x=$1 y=$2 w=$3 h=$4
    echo 0 0 320 "$y" \
        0 $((y + h)) 320 $((200 - y - h)) \
        0 "$y" "$x" "$h" \
        $((x + w)) "$y" $((320 - x - w)) "$h"
}

# ptr_wait_screen SECONDS EXPECTED.png SHOT.png [X Y W H]...: screenshots
# until one matches EXPECTED outside the rectangles given, for up to SECONDS;
# prints the checker's verdict on the last one. Fails nothing itself.
ptr_wait_screen() {
    win_wait_screen "$PTR_COMPARE" "$@"
}

# ptr_expect STEP SECONDS EXPECTED-SCREEN-STEPS...: draws the expected screen
# (see expect_screen) and waits up to SECONDS for the window to show it,
# whole; fails the test when it does not.
ptr_expect() {
    local step=$1 seconds=$2
    shift 2
    ptr_expect_screen "$WIN_OUT/expected_$step.png" "$@"
    ptr_wait_screen "$seconds" "$WIN_OUT/expected_$step.png" "$WIN_OUT/$step.png" >/dev/null ||
        win_fail "$step: the screen is not as expected ($WIN_OUT/$step.png)"
    echo "$step: as expected"
}

# ptr_menu_ready STEP X Y: the pointer onto the menu entry at (X, Y), then
# waits for the menu with the pointing hand there: the program is up and
# following the pointer.
ptr_menu_ready() {
    ptr_move "$2" "$3"
    ptr_expect "$1" 20 "${PTR_BARE_START[@]}" --cursor 2 "$2" "$3"
}
