# shellcheck shell=bash
# Shared by the real-window tests: a private X server, the program in it, its
# window, screenshots, the points of the controls, waits for what the screen
# shows, and a cleanup that leaves nothing running.
#
# Source this file, then call win_setup OUTDIR. Everything started here is
# killed on exit, however the test ends. A test never sleeps for the program:
# after an action it waits for the screen (or the exit) the action leads to.

WIN_XVFB_PID=""
WIN_PROGRAM_PID=""
WIN_OUT=""
WINDOW_ID=""
WIN_EXIT_CODE=""
# The table of the controls' points (the C++ test ControlsTest checks it
# against the program's zone tables).
WIN_CONTROLS=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../support/controls.txt")

win_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

win_cleanup() {
    if [ -n "$WIN_PROGRAM_PID" ]; then
        kill "$WIN_PROGRAM_PID" 2>/dev/null || true
        wait "$WIN_PROGRAM_PID" 2>/dev/null || true
    fi
    if [ -n "$WIN_XVFB_PID" ]; then
        kill "$WIN_XVFB_PID" 2>/dev/null || true
        wait "$WIN_XVFB_PID" 2>/dev/null || true
    fi
}

# win_setup OUTDIR: a fresh output directory and a private Xvfb (1024x768,
# 24-bit) on a display number the server picks itself, exported as DISPLAY.
win_setup() {
    WIN_OUT=$(realpath -m "$1")
    rm -rf "$WIN_OUT"
    mkdir -p "$WIN_OUT"
    trap win_cleanup EXIT
    for tool in Xvfb xdotool xwd convert; do
        command -v "$tool" >/dev/null || win_fail "$tool is not installed (tools/setup-deps.sh installs it)"
    done
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WIN_OUT/display" \
        >"$WIN_OUT/xvfb.log" 2>&1 &
    WIN_XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$WIN_OUT/display" ] && break
        kill -0 "$WIN_XVFB_PID" 2>/dev/null || win_fail "Xvfb did not start: $(cat "$WIN_OUT/xvfb.log")"
        sleep 0.1
    done
    [ -s "$WIN_OUT/display" ] || win_fail "Xvfb gave no display number"
    DISPLAY=":$(tr -d '[:space:]' <"$WIN_OUT/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER
    export SDL_AUDIODRIVER=dummy
}

# win_start PROGRAM [ARGS...]: starts the program in the background in
# OUTDIR (its working directory, so its C: drive starts there), its standard
# output and error in OUTDIR/program.out and program.err.
win_start() {
    (cd "$WIN_OUT" && exec "$@" >program.out 2>program.err </dev/null) &
    WIN_PROGRAM_PID=$!
}

# win_control VAR NAME: sets the array VAR (declare -a it first) to the
# framebuffer point (X Y) of the control NAME in the table of controls.
win_control() {
    local -n point=$1
    local name x y
    while read -r name x y _; do
        if [ "$name" = "$2" ]; then
            # shellcheck disable=SC2034  # the caller's array
            point=("$x" "$y")
            return 0
        fi
    done < <(grep -v '^#' "$WIN_CONTROLS")
    win_fail "no control named $2 in $WIN_CONTROLS"
}

# win_find_window: waits (up to 20 s) for the program's window, sets WINDOW_ID.
win_find_window() {
    WINDOW_ID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Brindlewick$' | head -n 1) ||
        true
    [ -n "$WINDOW_ID" ] || win_fail "no window named Brindlewick appeared"
}

# win_size: prints the window's width and height.
win_size() {
    xdotool getwindowgeometry --shell "$WINDOW_ID" | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | tr '\n' ' '
}

# win_screenshot FILE: the window's contents as a PNG.
win_screenshot() {
    xwd -id "$WINDOW_ID" -silent | convert xwd:- "png:$1"
}

# win_wait_exit SECONDS: waits for the program to end; sets WIN_EXIT_CODE.
win_wait_exit() {
    for _ in $(seq $(($1 * 10))); do
        kill -0 "$WIN_PROGRAM_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$WIN_PROGRAM_PID" 2>/dev/null; then
        win_screenshot "$WIN_OUT/still-running.png" 2>/dev/null || true
        win_fail "the program did not end within $1 s (window: $WIN_OUT/still-running.png)"
    fi
    local code=0
    wait "$WIN_PROGRAM_PID" || code=$?
    # shellcheck disable=SC2034  # read by the tests
    WIN_EXIT_CODE=$code
    WIN_PROGRAM_PID=""
}

# win_wait_screen COMPARE SECONDS EXPECTED.png SHOT.png [X Y W H]...: takes
# screenshots until one matches EXPECTED outside the rectangles given (the
# program may not have drawn yet), for up to SECONDS; prints the checker's
# verdict on the last one. Fails nothing itself.
win_wait_screen() {
    local compare=$1 seconds=$2 expected=$3 shot=$4
    shift 4
    local verdict="" deadline=$((SECONDS + seconds))
    while :; do
        win_screenshot "$shot"
        if verdict=$("$compare" "$expected" "$shot" "$@"); then
            echo "$verdict"
            return 0
        fi
        [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.1
    done
    echo "$verdict"
    return 1
}

# win_expect_picture COMPARE EXPECTED.png SHOT.png [X Y W H]...: as
# win_wait_screen, for up to 10 s.
win_expect_picture() {
    local compare=$1
    shift
    win_wait_screen "$compare" 10 "$@"
}

# win_point COMPARE X Y: the window pixel (x y) at the centre of framebuffer
# pixel (X, Y) of the 320x200 screen, for the window's present size.
win_point() {
    local size
    read -r -a size <<<"$(win_size)"
    "$1" --where 320 200 "${size[@]}" "$2" "$3"
}

# win_move COMPARE X Y: puts the host pointer over framebuffer pixel (X, Y).
win_move() {
    local at
    read -r -a at <<<"$(win_point "$1" "$2" "$3")"
    xdotool mousemove --window "$WINDOW_ID" "${at[@]}"
}

# win_click COMPARE X Y: moves there and clicks as a quick hand does:
# xdotool's click releases the button about 12 ms after the press. The
# caller then waits for what the click leads to.
win_click() {
    win_move "$1" "$2" "$3"
    xdotool click 1
}

# win_tap COMPARE X Y [COUNT]: moves there and taps as a touchpad does: the
# press and release (COUNT times, 1 by default) reach the program in one
# batch, through the tap helper built beside COMPARE.
win_tap() {
    win_move "$1" "$2" "$3"
    "$(dirname "$1")/tap" 1 "${4:-1}" || win_fail "the tap helper failed"
}
