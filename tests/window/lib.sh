# shellcheck shell=bash
# Shared by the real-window tests: a private display server, the program in
# it, its window, input, screenshots, the points of the controls, waits for
# what the screen shows, and a cleanup that leaves nothing running.
#
# Source this file, then call win_setup OUTDIR. Everything started here is
# killed on exit, however the test ends. A test never sleeps for the program:
# after an action it waits for the screen (or the exit) the action leads to.
#
# The display server is chosen by the environment:
#   WIN_BACKEND  x11 (default): Xvfb, xdotool, xwd;
#                wayland: a headless sway, a virtual pointer (wl_pointer,
#                found in WIN_TOOLS, the folder of the test helpers), wtype
#                for keys, grim for screenshots. sway will not run as root:
#                as root it runs as the user brindlewick-test, made here
#                when missing.
#   WIN_SCREEN   the screen's size in pixels, 1024x768 by default
#   WIN_SCALE    the Wayland output's scale, 1 by default
# The functions below work the same way on both; a test that uses xdotool
# itself runs on X11 only.

WIN_BACKEND=${WIN_BACKEND:-x11}
WIN_SCREEN=${WIN_SCREEN:-1024x768}
WIN_SCALE=${WIN_SCALE:-1}
WIN_TOOLS=${WIN_TOOLS:-}
WIN_XVFB_PID=""
WIN_SWAY_PID=""
WIN_POINTER_PID=""
WIN_POINTER_FD=""
WIN_RUNTIME=""
WIN_PROGRAM_PID=""
WIN_OUT=""
WINDOW_ID=""
WIN_EXIT_CODE=""
# The table of the controls' points (the C++ test ControlsTest checks it
# against the program's zone tables).
WIN_CONTROLS=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../support/controls.txt")
WIN_RECT=""        # Wayland: the window's x y w h on the desktop, in its units
WIN_DESKTOP=""     # Wayland: the output's w h in desktop units

win_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

win_stop() {
    if [ -n "${!1}" ]; then
        kill "${!1}" 2>/dev/null || true
        wait "${!1}" 2>/dev/null || true
        printf -v "$1" '%s' ""
    fi
}

# win_teardown: ends the program and the display server, so that win_setup
# can start another.
win_teardown() {
    win_stop WIN_PROGRAM_PID
    if [ -n "$WIN_POINTER_FD" ]; then
        exec {WIN_POINTER_FD}>&- || true
        WIN_POINTER_FD=""
    fi
    win_stop WIN_POINTER_PID
    win_stop WIN_SWAY_PID
    win_stop WIN_XVFB_PID
    if [ -n "$WIN_RUNTIME" ]; then
        rm -rf "$WIN_RUNTIME"
        WIN_RUNTIME=""
    fi
}

win_cleanup() {
    win_teardown
}

# win_setup OUTDIR: a fresh output directory and a private display server of
# WIN_BACKEND's kind (see above).
win_setup() {
    WIN_OUT=$(realpath -m "$1")
    rm -rf "$WIN_OUT"
    mkdir -p "$WIN_OUT"
    trap win_cleanup EXIT
    export SDL_AUDIODRIVER=dummy
    case $WIN_BACKEND in
        x11) win_start_xvfb ;;
        wayland) win_start_sway ;;
        *) win_fail "WIN_BACKEND is x11 or wayland, not $WIN_BACKEND" ;;
    esac
}

# win_start_xvfb: a private Xvfb (WIN_SCREEN, 24-bit) on a display number
# the server picks itself, exported as DISPLAY.
win_start_xvfb() {
    for tool in Xvfb xdotool xwd convert; do
        command -v "$tool" >/dev/null || win_fail "$tool is not installed (tools/setup-deps.sh installs it)"
    done
    Xvfb -displayfd 3 -screen 0 "${WIN_SCREEN}x24" -nolisten tcp 3>"$WIN_OUT/display" \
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
}

# win_sway_user: the user sway runs as (see above).
win_sway_user() {
    if [ "$(id -u)" != 0 ]; then
        id -un
        return
    fi
    id -u brindlewick-test >/dev/null 2>&1 ||
        useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
            brindlewick-test >/dev/null 2>&1 || win_fail "could not make the user brindlewick-test"
    echo brindlewick-test
}

# win_start_sway: a private headless sway (one output of WIN_SCREEN pixels at
# WIN_SCALE, no input devices, no Xwayland, windows without borders, the
# program's window floating at the size it asks for) in a fresh runtime
# directory, with a virtual pointer; exports WAYLAND_DISPLAY,
# XDG_RUNTIME_DIR and SWAYSOCK for the program and the tools.
win_start_sway() {
    for tool in sway swaymsg grim wtype setpriv python3; do
        command -v "$tool" >/dev/null || win_fail "$tool is not installed (tools/setup-deps.sh installs it)"
    done
    [ -x "$WIN_TOOLS/wl_pointer" ] || win_fail "no wl_pointer in WIN_TOOLS ($WIN_TOOLS)"
    local user
    user=$(win_sway_user)
    WIN_RUNTIME=$(mktemp -d /tmp/brindlewick-wayland.XXXXXX)
    chown "$user:" "$WIN_RUNTIME"
    chmod 700 "$WIN_RUNTIME"
    cat >"$WIN_OUT/sway.conf" <<CONF
xwayland disable
output * mode ${WIN_SCREEN} scale ${WIN_SCALE}
default_border none
default_floating_border none
for_window [app_id="brindlewick"] floating enable
CONF
    chmod 644 "$WIN_OUT/sway.conf"
    cp "$WIN_OUT/sway.conf" "$WIN_RUNTIME/sway.conf"
    chown "$user:" "$WIN_RUNTIME/sway.conf"
    local run=()
    [ "$(id -u)" != 0 ] || run=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups)
    "${run[@]}" env -i PATH=/usr/bin:/bin HOME="$WIN_RUNTIME" XDG_RUNTIME_DIR="$WIN_RUNTIME" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$WIN_RUNTIME/sway.conf" >"$WIN_OUT/sway.log" 2>&1 &
    WIN_SWAY_PID=$!
    local socket=""
    for _ in $(seq 100); do
        socket=$(find "$WIN_RUNTIME" -maxdepth 1 -name 'sway-ipc.*.sock' 2>/dev/null | head -n 1)
        [ -n "$socket" ] && [ -S "$WIN_RUNTIME/wayland-1" ] && break
        kill -0 "$WIN_SWAY_PID" 2>/dev/null || win_fail "sway did not start: $(cat "$WIN_OUT/sway.log")"
        sleep 0.1
    done
    [ -n "$socket" ] || win_fail "sway gave no IPC socket"
    export XDG_RUNTIME_DIR=$WIN_RUNTIME WAYLAND_DISPLAY=wayland-1 SWAYSOCK=$socket
    unset DISPLAY SDL_VIDEODRIVER
    WIN_DESKTOP=$(swaymsg -t get_outputs | python3 -c '
import json, sys
o = json.load(sys.stdin)[0]
print(o["rect"]["width"], o["rect"]["height"])')
    mkfifo "$WIN_OUT/pointer.fifo"
    "$WIN_TOOLS/wl_pointer" <"$WIN_OUT/pointer.fifo" >"$WIN_OUT/pointer.out" 2>&1 &
    WIN_POINTER_PID=$!
    exec {WIN_POINTER_FD}>"$WIN_OUT/pointer.fifo"
    for _ in $(seq 100); do
        grep -q ready "$WIN_OUT/pointer.out" 2>/dev/null && return 0
        kill -0 "$WIN_POINTER_PID" 2>/dev/null || break
        sleep 0.1
    done
    win_fail "the virtual pointer did not start: $(cat "$WIN_OUT/pointer.out")"
}

# win_sway_window: prints the program's window as "ID X Y W H" (desktop
# units), or nothing while there is none.
win_sway_window() {
    swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def walk(n):
    if n.get("app_id") == "brindlewick" and n.get("visible"):
        r = n["rect"]
        print(n["id"], r["x"], r["y"], r["width"], r["height"])
        sys.exit(0)
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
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
    if [ "$WIN_BACKEND" = wayland ]; then
        local found=""
        for _ in $(seq 200); do
            found=$(win_sway_window)
            [ -n "$found" ] && break
            sleep 0.1
        done
        [ -n "$found" ] || win_fail "no window with the app id brindlewick appeared"
        WINDOW_ID=${found%% *}
        WIN_RECT=${found#* }
        # A pointer that arrives while SDL is still setting the window up is
        # not seen: wait until the program has drawn into it.
        for _ in $(seq 100); do
            win_screenshot "$WIN_OUT/first-frame.png"
            [ "$(convert "$WIN_OUT/first-frame.png" -format '%[fx:maxima]' info:)" = 0 ] || return 0
            sleep 0.1
        done
        win_fail "the window stayed black"
    fi
    WINDOW_ID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Brindlewick$' | head -n 1) ||
        true
    [ -n "$WINDOW_ID" ] || win_fail "no window named Brindlewick appeared"
}

# win_size: prints the window's width and height (on Wayland in desktop
# units; a screenshot has the output's scale times as many pixels).
win_size() {
    if [ "$WIN_BACKEND" = wayland ]; then
        WIN_RECT=$(win_sway_window | cut -d' ' -f2-)
        echo "$WIN_RECT" | cut -d' ' -f3,4
        return
    fi
    xdotool getwindowgeometry --shell "$WINDOW_ID" | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | tr '\n' ' '
}

# win_screenshot FILE: the window's contents as a PNG.
win_screenshot() {
    if [ "$WIN_BACKEND" = wayland ]; then
        local x y w h
        read -r x y w h <<<"$WIN_RECT"
        grim -g "$x,$y ${w}x$h" "$1"
        return
    fi
    xwd -id "$WINDOW_ID" -silent | convert xwd:- "png:$1"
}

# On Wayland each wtype is a new keyboard, which the window only hears once
# it has bound it: wtype waits this long (ms) before its first key.
WIN_WTYPE_SETTLE=300

# win_key KEY...: presses and releases each key (X keysym names: y, Escape).
win_key() {
    if [ "$WIN_BACKEND" = wayland ]; then
        local key args=(-s "$WIN_WTYPE_SETTLE")
        for key in "$@"; do args+=(-k "$key"); done
        wtype "${args[@]}"
        return
    fi
    xdotool key "$@"
}

# win_hold_key KEY MS: holds the key down for MS milliseconds, as a hand
# does (the desktop's key repeat applies: the X server's, or on Wayland the
# program's own).
win_hold_key() {
    if [ "$WIN_BACKEND" = wayland ]; then
        wtype -s "$WIN_WTYPE_SETTLE" -P "$1" -s "$2" -p "$1"
        return
    fi
    xdotool keydown "$1"
    sleep "$(awk -v ms="$2" 'BEGIN { print ms / 1000 }')"
    xdotool keyup "$1"
}

# win_type TEXT: types the text, a character every 60 ms.
win_type() {
    if [ "$WIN_BACKEND" = wayland ]; then
        wtype -s "$WIN_WTYPE_SETTLE" -d 60 "$1"
        return
    fi
    xdotool type --delay 60 "$1"
}

# win_pointer COMMAND: a command for the virtual pointer (Wayland).
win_pointer() {
    echo "$*" >&"$WIN_POINTER_FD"
}

# win_pointer_to X Y: the host pointer to window pixel (X, Y).
win_pointer_to() {
    if [ "$WIN_BACKEND" = wayland ]; then
        local wx wy dw dh
        read -r wx wy _ _ <<<"$WIN_RECT"
        read -r dw dh <<<"$WIN_DESKTOP"
        win_pointer move $((wx + $1)) $((wy + $2)) "$dw" "$dh"
        return
    fi
    xdotool mousemove --window "$WINDOW_ID" "$1" "$2"
}

# win_button press|release: the left button.
win_button() {
    if [ "$WIN_BACKEND" = wayland ]; then
        win_pointer "$1"
        return
    fi
    if [ "$1" = press ]; then xdotool mousedown 1; else xdotool mouseup 1; fi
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
    win_pointer_to "${at[@]}"
}

# win_click COMPARE X Y: moves there and clicks as a quick hand does:
# xdotool's click releases the button about 12 ms after the press (the
# virtual pointer's press and release come as quickly). The caller then
# waits for what the click leads to.
win_click() {
    win_move "$1" "$2" "$3"
    if [ "$WIN_BACKEND" = wayland ]; then
        win_pointer press
        win_pointer release
    else
        xdotool click 1
    fi
}

# win_tap COMPARE X Y [COUNT]: moves there and taps as a touchpad does: the
# press and release (COUNT times, 1 by default) reach the program in one
# batch, through the tap helper built beside COMPARE.
win_tap() {
    win_move "$1" "$2" "$3"
    "$(dirname "$1")/tap" 1 "${4:-1}" || win_fail "the tap helper failed"
}
