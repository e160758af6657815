#!/usr/bin/env bash
# Makes the screenshots in docs/ from the real program in its window, under a
# private Xvfb: the menu, the message box, the Yes/No box, the choice box,
# the file selector over a small demonstration folder, and its drive list.
# Not a test; run it by hand after a change to what the program draws, and
# look at every picture before committing it:
#
#     bash tests/window/make_docs_screenshots.sh build/<dir>/brindlewick /tmp/bw \
#         build/<dir>/tests/compare_window docs
#
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW DOCS_DIR
set -euo pipefail
program=$(realpath "$1")
compare=$(realpath "$3")
docs=$(realpath "$4")
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
win_setup "$2"

# The folder the selector shows: the program starts in it.
demo=$WIN_OUT/DEMO
mkdir -p "$demo/GAMES" "$demo/TOOLS"
for name in COMMAND.EXE EDIT.EXE PAINT.EXE SETUP.EXE readme.txt; do echo x >"$demo/$name"; done

point_at() {
    win_move "$compare" "$1" "$2"
    sleep 0.4
}
# Not a test: the pauses only give the program ample time to draw, and each
# picture is looked at before it is committed.
click_at() {
    win_click "$compare" "$1" "$2"
    sleep 0.6
}
shot() {
    win_screenshot "$docs/$1.png"
    echo "$docs/$1.png"
}

win_start bash -c "cd DEMO && exec '$program'"
win_find_window
xdotool windowmove "$WINDOW_ID" 0 0
sleep 0.5

point_at 40 60 # the pointing hand over "Choose a color"
shot menu

click_at 40 70 # "Hit a key"
point_at 200 135
shot message_box
xdotool key x
sleep 2.5

click_at 40 80 # "Quit"
point_at 150 110
shot confirm_box
xdotool key n
sleep 0.5

click_at 40 60 # "Choose a color"
point_at 104 108
shot choice_box
xdotool key 2
sleep 2.5

click_at 40 50 # "Load a file"
click_at 110 55
point_at 170 80
shot file_selector
# Close climbs to the root of C: (the demo folder's depth), then lists the drives.
depth=$(($(tr -cd / <<<"$demo" | wc -c)))
for _ in $(seq $((depth + 1))); do click_at 258 128; done
point_at 110 75
shot drive_list
xdotool key Escape
sleep 2.5
kill -TERM "$WIN_PROGRAM_PID"
win_wait_exit 10
