# Pointer and screen helpers for the real-window tests that drive the menu
# and the dialogs: pointing at framebuffer pixels, quick clicks and taps, the
# expected screen drawn by expect_screen, and waits that poll the window until
# it shows what is expected.
#
# Source lib.sh first, then this file, and call ptr_tools COMPARE_WINDOW:
# expect_screen is built beside compare_window.

PTR_COMPARE=""
PTR_EXPECT=""

ptr_tools() {
    PTR_COMPARE=$(realpath "$1")
    PTR_EXPECT=$(dirname "$PTR_COMPARE")/expect_screen
    [ -x "$PTR_EXPECT" ] || win_fail "no expect_screen beside $PTR_COMPARE"
}

# ptr_start_in DIR PROGRAM [ARGS...]: as win_start, but with DIR as the
# program's working directory (its C: drive starts there); its output still
# goes to OUTDIR.
ptr_start_in() {
    local dir=$1
    shift
    (cd "$dir" && exec "$@" >"$WIN_OUT/program.out" 2>"$WIN_OUT/program.err" </dev/null) &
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
    local seconds=$1 expected=$2 shot=$3
    shift 3
    local verdict="" deadline=$((SECONDS + seconds))
    while :; do
        win_screenshot "$shot"
        if verdict=$("$PTR_COMPARE" "$expected" "$shot" "$@"); then
            echo "$verdict"
            return 0
        fi
        [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.1
    done
    echo "$verdict"
    return 1
}
