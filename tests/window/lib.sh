# Shared by the real-window tests: a private X server, the program in it, its
# window, screenshots, and a cleanup that leaves nothing running.
#
# Source this file, then call win_setup OUTDIR. Everything started here is
# killed on exit, however the test ends.

WIN_XVFB_PID=""
WIN_PROGRAM_PID=""
WIN_OUT=""
WINDOW_ID=""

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
# The server keeps its state when its last client leaves (-noreset), so a
# keyboard layout set with setxkbmap holds for the program started next.
win_setup() {
    WIN_OUT=$(realpath -m "$1")
    rm -rf "$WIN_OUT"
    mkdir -p "$WIN_OUT"
    trap win_cleanup EXIT
    for tool in Xvfb xdotool xwd convert; do
        command -v "$tool" >/dev/null || win_fail "$tool is not installed (tools/setup-deps.sh installs it)"
    done
    Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$WIN_OUT/display" \
        >"$WIN_OUT/xvfb.log" 2>&1 &
    WIN_XVFB_PID=$!
    local i
    for i in $(seq 100); do
        [ -s "$WIN_OUT/display" ] && break
        kill -0 "$WIN_XVFB_PID" 2>/dev/null || win_fail "Xvfb did not start: $(cat "$WIN_OUT/xvfb.log")"
        sleep 0.1
    done
    [ -s "$WIN_OUT/display" ] || win_fail "Xvfb gave no display number"
    export DISPLAY=":$(tr -d '[:space:]' <"$WIN_OUT/display")"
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
    local i
    for i in $(seq $(($1 * 10))); do
        kill -0 "$WIN_PROGRAM_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$WIN_PROGRAM_PID" 2>/dev/null; then
        win_screenshot "$WIN_OUT/still-running.png" 2>/dev/null || true
        win_fail "the program did not end within $1 s (window: $WIN_OUT/still-running.png)"
    fi
    WIN_EXIT_CODE=0
    wait "$WIN_PROGRAM_PID" || WIN_EXIT_CODE=$?
    WIN_PROGRAM_PID=""
}

# win_expect_picture COMPARE EXPECTED.png SHOT.png [X Y W H]...: takes
# screenshots until one matches (the program may not have drawn yet), for up
# to 10 s; prints the checker's verdict on the last one.
win_expect_picture() {
    local compare=$1 expected=$2 shot=$3
    shift 3
    local i verdict=""
    for i in $(seq 50); do
        win_screenshot "$shot"
        if verdict=$("$compare" "$expected" "$shot" "$@"); then
            echo "$verdict"
            return 0
        fi
        sleep 0.2
    done
    echo "$verdict"
    return 1
}

# win_point COMPARE X Y: the window pixel (x y) at the centre of framebuffer
# pixel (X, Y) of the 320x200 screen, for the window's present size.
win_point() {
    "$1" --where 320 200 $(win_size) "$2" "$3"
}

# win_move COMPARE X Y: puts the host pointer over framebuffer pixel (X, Y).
win_move() {
    xdotool mousemove --window "$WINDOW_ID" $(win_point "$1" "$2" "$3")
}

# win_click COMPARE X Y: moves there and clicks as a quick hand does:
# xdotool's click releases the button about 12 ms after the press. Then it
# leaves the program a moment to answer.
win_click() {
    win_move "$1" "$2" "$3"
    sleep 0.1
    xdotool click 1
    sleep 0.3
}

# win_tap COMPARE X Y [COUNT]: moves there and taps as a touchpad does: the
# press and release (COUNT times, 1 by default) reach the program in one
# batch, through the tap helper built beside COMPARE.
win_tap() {
    win_move "$1" "$2" "$3"
    sleep 0.1
    "$(dirname "$1")/tap" 1 "${4:-1}" || win_fail "the tap helper failed"
    sleep 0.3
}
