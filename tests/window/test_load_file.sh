#!/usr/bin/env bash
# "Load a file" on the real file system: the program started in a fixture
# directory lists its subdirectory and its .EXE files (a lower-case host name
# as its DOS name, other files left out); a first click on a file's row puts
# the name in the field, a second opens it, and the screen then shows "You
# selected:" and the name in green, wiped after their time.
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR
set -euo pipefail
program=$(realpath "$1")
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/window/lib_pointer.sh
source "$(dirname "$0")/lib_pointer.sh"
win_setup "$2"
ptr_tools "$3" "$4"
declare -a load_file first_row
win_control load_file menu_load_file
win_control first_row selector_first_row

fixture=$(mktemp -d)
trap 'win_cleanup; rm -rf "$fixture"' EXIT
mkdir "$fixture/SUB"
touch "$fixture/SUB/INNER.EXE" "$fixture/GAME.EXE" "$fixture/tool.exe" "$fixture/NOTES.TXT"

# The list area (field colour 3) and its rows: row r (from 0) spans
# y 51 + 10r to 60 + 10r, its name written from x 82 in colour 0; a click on
# the first row's point, 10r lower, is on row r.
list_x=74
list_right=178
row_top() { echo $((51 + 10 * $1)); }
# only R LEFT RIGHT: sets the array only to the rectangles that leave row R
# from x LEFT to RIGHT.
only=()
only_row() {
    read -r -a only <<<"$(ptr_only "$2" "$(row_top "$1")" $(($3 - $2 + 1)) 10)"
}

# row_shows R NAME SHOT: the screenshot's row R shows NAME and nothing else.
row_shows() {
    local r=$1 name=$2 shot=$3
    ptr_expect_screen "$WIN_OUT/expected_row.png" --bar $list_x 50 $list_right 150 3 \
        --text 82 $((60 + 10 * r)) 0 "$name"
    only_row "$r" $list_x $list_right
    "$PTR_COMPARE" "$WIN_OUT/expected_row.png" "$shot" "${only[@]}" >/dev/null
}

# wait_for_file_rows SECONDS: the selector shows the two files on rows 3 and 4,
# in the order the host lists them; sets TOOL_ROW to the row of TOOL.EXE.
wait_for_file_rows() {
    local deadline=$((SECONDS + $1)) shot=$WIN_OUT/selector_open.png
    while :; do
        win_screenshot "$shot"
        if row_shows 3 GAME.EXE "$shot" && row_shows 4 TOOL.EXE "$shot"; then
            TOOL_ROW=4
            return 0
        fi
        if row_shows 3 TOOL.EXE "$shot" && row_shows 4 GAME.EXE "$shot"; then
            TOOL_ROW=3
            return 0
        fi
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

ptr_start_in "$fixture" "$program"
win_find_window
ptr_menu_ready on_load_file "${load_file[@]}"
ptr_click "${load_file[@]}"
wait_for_file_rows 20 ||
    win_fail "the list does not show GAME.EXE and TOOL.EXE below the directories ($WIN_OUT/selector_open.png)"
for dir_row in "0 ." "1 .." "2 SUB"; do
    read -r r name <<<"$dir_row"
    # A directory's row has its mark left of the name: only the name is compared.
    ptr_expect_screen "$WIN_OUT/expected_dir.png" --bar 82 50 $list_right 150 3 \
        --text 82 $((60 + 10 * r)) 0 "$name"
    only_row "$r" 82 $list_right
    "$PTR_COMPARE" "$WIN_OUT/expected_dir.png" "$WIN_OUT/selector_open.png" "${only[@]}" >/dev/null ||
        win_fail "row $r does not show $name ($WIN_OUT/selector_open.png)"
done
row_shows 5 "" "$WIN_OUT/selector_open.png" ||
    win_fail "row 5 is not empty: NOTES.TXT or INNER.EXE listed? ($WIN_OUT/selector_open.png)"
echo "the selector lists ., .., SUB, then GAME.EXE and TOOL.EXE (TOOL.EXE on row $TOOL_ROW)"

row_x=${first_row[0]}
row_y=$((first_row[1] + 10 * TOOL_ROW))
ptr_click "$row_x" "$row_y"
# The name field: colour 3 from (114, 170) to (290, 180), the name written at (114, 180).
ptr_expect_screen "$WIN_OUT/expected_field.png" --bar 114 170 290 180 3 --text 114 180 0 TOOL.EXE
read -r -a only <<<"$(ptr_only 114 170 177 11)"
ptr_wait_screen 20 "$WIN_OUT/expected_field.png" "$WIN_OUT/name_field.png" "${only[@]}" >/dev/null ||
    win_fail "the first click did not put TOOL.EXE in the name field ($WIN_OUT/name_field.png)"
echo "first click: TOOL.EXE in the name field"

ptr_click "$row_x" "$row_y"
ptr_expect_screen "$WIN_OUT/expected_selected.png" "${PTR_BARE_START[@]}" \
    --text 200 90 1 "You selected:" --text 200 100 1 TOOL.EXE --cursor 1 "$row_x" "$row_y"
ptr_wait_screen 5 "$WIN_OUT/expected_selected.png" "$WIN_OUT/selected.png" ||
    win_fail "the second click did not show the selection ($WIN_OUT/selected.png)"
echo "second click: \"You selected:\" TOOL.EXE"
ptr_expect_screen "$WIN_OUT/expected_wiped.png" "${PTR_BARE_START[@]}" --cursor 1 "$row_x" "$row_y"
ptr_wait_screen 20 "$WIN_OUT/expected_wiped.png" "$WIN_OUT/wiped.png" ||
    win_fail "the selection was not wiped ($WIN_OUT/wiped.png)"
echo "the selection is wiped"
