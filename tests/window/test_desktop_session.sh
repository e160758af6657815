#!/usr/bin/env bash
# A short session on each kind of desktop (run under Xvfb and under a headless
# Wayland compositor, see lib.sh): the window carries the desktop entry's name
# (X11 WM_CLASS, Wayland app id "brindlewick", also from a renamed copy of
# the program) and on X11 the program's icon; without a session bus it runs
# no dbus-launch; on Wayland it lets the screen
# sleep (no idle inhibition), in full screen (Alt+Enter) too;
# the start screen is exact with the cursor under the pointer; a click on
# "Hit a key" opens the message box, a typed k closes it and is reported;
# "Quit" and the y key end the program with exit code 0.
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
ptr_tools "$3"
for name in start_screen message_box; do
    [ -f "$golden_dir/$name.png" ] || win_fail "no golden image $name.png (the scenario tests make it)"
done

expect() {
    local step=$1 seconds=$2
    shift 2
    ptr_expect_screen "$WIN_OUT/expected_$step.png" "$@"
    ptr_wait_screen "$seconds" "$WIN_OUT/expected_$step.png" "$WIN_OUT/$step.png" ||
        win_fail "$step: the screen is not as expected ($WIN_OUT/$step.png)"
    echo "$WIN_BACKEND $step: as expected"
}
bare_start=(--background "$start" --bar 0 0 11 15 0)

# The names are the program's own, whatever its file is called and whatever
# the environment asks SDL for. Without a session bus, nothing is run
# through PATH: a dbus-launch found there (as libdbus would run it to start a
# bus of the program's own) leaves a mark.
cp "$program" "$WIN_OUT/renamed-program"
mkdir -p "$WIN_OUT/bin"
# shellcheck disable=SC2016  # $0 and $* belong to the stand-in script
printf '#!/bin/sh\necho "$0 $*" >>"%s"\nexit 1\n' "$WIN_OUT/ran-from-path" >"$WIN_OUT/bin/dbus-launch"
chmod +x "$WIN_OUT/bin/dbus-launch"
no_session=(-u DBUS_SESSION_BUS_ADDRESS)
[ "$WIN_BACKEND" = wayland ] || no_session+=(-u XDG_RUNTIME_DIR)
win_start env "${no_session[@]}" PATH="$WIN_OUT/bin:$PATH" \
    SDL_VIDEO_X11_WMCLASS=other SDL_VIDEO_WAYLAND_WMCLASS=other "$WIN_OUT/renamed-program"
# On Wayland the window is found by its app id.
win_find_window
if [ "$WIN_BACKEND" = x11 ]; then
    [ "$(xdotool search --classname '^brindlewick$' | head -n 1)" = "$WINDOW_ID" ] ||
        win_fail "the window's WM_CLASS name is not brindlewick"
    [ "$(xdotool search --class '^brindlewick$' | head -n 1)" = "$WINDOW_ID" ] ||
        win_fail "the window's WM_CLASS class is not brindlewick"
    icon=$(xprop -id "$WINDOW_ID" _NET_WM_ICON)
    [[ $icon == *"Icon (64 x 64)"* ]] || win_fail "the window has no 64x64 icon: ${icon:0:80}"
    echo "x11 WM_CLASS brindlewick, a 64x64 window icon"
else
    echo "wayland app id brindlewick"
fi

# Wayland: whether the window keeps the screen awake (sway's idle inhibition).
inhibits_idle() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("app_id") == "brindlewick":
        print("yes" if n.get("inhibit_idle") else "no")
        sys.exit(0)
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
}
# wait_fullscreen 1|0: waits until the window is in full screen or not.
wait_fullscreen() {
    local _ mode=""
    for _ in $(seq 100); do
        mode=$(swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("app_id") == "brindlewick":
        print(n.get("fullscreen_mode"))
        sys.exit(0)
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))')
        [ "$mode" = "$1" ] && return 0
        sleep 0.1
    done
    win_fail "Alt+Enter: the window's full screen mode is $mode, expected $1"
}
if [ "$WIN_BACKEND" = wayland ]; then
    [ "$(inhibits_idle)" = no ] || win_fail "the window keeps the screen awake"
    wtype -s "$WIN_WTYPE_SETTLE" -M alt -k Return -m alt
    wait_fullscreen 1
    [ "$(inhibits_idle)" = no ] || win_fail "the window keeps the screen awake in full screen"
    wtype -s "$WIN_WTYPE_SETTLE" -M alt -k Return -m alt
    wait_fullscreen 0
    win_find_window
    echo "wayland: the screen may sleep, in full screen too"
fi

ptr_move 280 150
expect start_screen 20 "${bare_start[@]}" --cursor 3 280 150
ptr_click 40 70 # "Hit a key"
# The parts of the screen each check looks at (the pointer may be elsewhere).
read -r -a message_box_only <<<"$(ptr_only 48 100 225 51)"
read -r -a answer_only <<<"$(ptr_only 200 90 120 16)"
read -r -a confirm_box_only <<<"$(ptr_only 100 80 200 50)"
# The golden box was drawn with the pointer elsewhere: only the box counts.
ptr_wait_screen 20 "$golden_dir/message_box.png" "$WIN_OUT/message_box_open.png" \
    "${message_box_only[@]}" || win_fail "the message box did not open ($WIN_OUT/message_box_open.png)"
echo "$WIN_BACKEND message_box_open: as expected"
win_key k
# The answer stays two seconds beside the menu: only that place counts.
ptr_expect_screen "$WIN_OUT/expected_key_reported.png" "${bare_start[@]}" --text 200 100 1 '"k" key hit'
ptr_wait_screen 5 "$WIN_OUT/expected_key_reported.png" "$WIN_OUT/key_reported.png" \
    "${answer_only[@]}" || win_fail "the key was not reported ($WIN_OUT/key_reported.png)"
echo "$WIN_BACKEND key_reported: as expected"
ptr_wait_screen 10 "$WIN_OUT/expected_start_screen.png" "$WIN_OUT/answer_wiped.png" \
    "${answer_only[@]}" || win_fail "the answer stayed ($WIN_OUT/answer_wiped.png)"
ptr_click 30 81 # "Quit"
ptr_wait_screen 10 "$golden_dir/confirm_box.png" "$WIN_OUT/confirm_box_open.png" \
    "${confirm_box_only[@]}" || win_fail "Quit did not ask ($WIN_OUT/confirm_box_open.png)"
win_key y
win_wait_exit 10
[ "$WIN_EXIT_CODE" = 0 ] || win_fail "Quit and y: exit code $WIN_EXIT_CODE, expected 0"
echo "$WIN_BACKEND Quit and y: exit code 0"
[ ! -e "$WIN_OUT/ran-from-path" ] || win_fail "the program ran $(cat "$WIN_OUT/ran-from-path")"
echo "$WIN_BACKEND: nothing run through PATH (no session bus)"
