#!/usr/bin/env bash
# The machine's command line on the real binary. Without a display:
# --version and --help answer and exit 0, and a word it does not know or a
# bad --drive is refused with a reason on standard error and exit code 2.
# Under Xvfb: --drive C=FOLDER shows the folder's files on C: in the file
# selector, with the program started elsewhere; --fullscreen makes the
# window ask for full screen as it opens.
# Arguments: PROGRAM OUTDIR COMPARE_WINDOW GOLDEN_DIR
set -euo pipefail
program=$(realpath "$1")
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/window/lib_pointer.sh
source "$(dirname "$0")/lib_pointer.sh"
win_setup "$2"
ptr_tools "$3" "$4"
declare -a load_file
win_control load_file menu_load_file

fixture=$(mktemp -d)
trap 'win_cleanup; rm -rf "$fixture"' EXIT
touch "$fixture/GAME.EXE" "$fixture/NOTES.TXT"

# run_plain ARGS...: the program without a display; sets CODE, OUT, ERR.
run_plain() {
    CODE=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" >"$WIN_OUT/plain.out" 2>"$WIN_OUT/plain.err" \
        </dev/null || CODE=$?
    OUT=$(cat "$WIN_OUT/plain.out")
    ERR=$(cat "$WIN_OUT/plain.err")
}

run_plain --version
if [ "$CODE" -ne 0 ] || [ -n "$ERR" ] || ! [[ "$OUT" =~ ^brindlewick\ [0-9]+\.[0-9]+\.[0-9]+$ ]]; then
    win_fail "--version: exit $CODE, '$OUT', '$ERR'"
fi
echo "--version: $OUT"

run_plain --help
if [ "$CODE" -ne 0 ] || [ -n "$ERR" ]; then win_fail "--help: exit $CODE, '$ERR'"; fi
for option in --fullscreen "--drive LETTER=PATH" --help --version; do
    grep -qF -- "$option" <<<"$OUT" || win_fail "--help does not name $option: $OUT"
done
echo "--help names every option"

while IFS='|' read -r words reason; do
    read -ra args <<<"$words"
    run_plain "${args[@]}"
    if [ "$CODE" -ne 2 ] || [ -n "$OUT" ] || ! grep -qF -- "$reason" <<<"$ERR"; then
        win_fail "$words: exit $CODE, stdout '$OUT', stderr '$ERR' (wanted '$reason')"
    fi
    echo "$words: exit 2, $(head -n 1 <<<"$ERR")"
done <<EOF_CASES
--bogus|unknown option '--bogus'
file.txt|unexpected argument 'file.txt'
--drive|--drive needs LETTER=PATH
--drive 9=$fixture|the drive letter must be one letter, A to Z
--drive Q=$fixture/missing|no such folder
--drive Q=$fixture/GAME.EXE|not a folder
--version --fullscreen --nope|unknown option '--nope'
EOF_CASES

# --drive C=FOLDER, started in /: the selector lists FOLDER's GAME.EXE on C:.
ptr_start_in / "$program" --drive "C=$fixture"
win_find_window
ptr_menu_ready on_load_file "${load_file[@]}"
ptr_click "${load_file[@]}"
# The list's rows: row r spans y 51 + 10r to 60 + 10r, its name from x 82 in
# colour 0; GAME.EXE comes after the folder entries on whatever row that is.
shows_game() {
    local r only
    for r in 0 1 2 3 4; do
        ptr_expect_screen "$WIN_OUT/expected_row.png" --bar 74 50 178 150 3 \
            --text 82 $((60 + 10 * r)) 0 GAME.EXE
        read -r -a only <<<"$(ptr_only 74 $((51 + 10 * r)) 105 10)"
        "$PTR_COMPARE" "$WIN_OUT/expected_row.png" "$1" "${only[@]}" >/dev/null && return 0
    done
    return 1
}
deadline=$((SECONDS + 20))
until win_screenshot "$WIN_OUT/selector.png" && shows_game "$WIN_OUT/selector.png"; do
    [ "$SECONDS" -lt "$deadline" ] ||
        win_fail "C: does not list the folder's GAME.EXE ($WIN_OUT/selector.png)"
    sleep 0.1
done
echo "--drive C=FOLDER: the selector lists GAME.EXE from FOLDER"
kill -TERM "$WIN_PROGRAM_PID"
win_wait_exit 10

# --fullscreen: the window asks for full screen; granted as a window manager
# would grant it (there is none under Xvfb), it covers the 1024 x 768 screen.
grant=$(dirname "$(realpath "$3")")/grant_fullscreen
"$grant" 20 >"$WIN_OUT/grant.out" &
grant_pid=$!
deadline=$((SECONDS + 20))
until grep -q ready "$WIN_OUT/grant.out"; do
    [ "$SECONDS" -lt "$deadline" ] || win_fail "grant_fullscreen did not start"
    sleep 0.05
done
win_start "$program" --fullscreen
wait "$grant_pid" || win_fail "--fullscreen: the window made no full-screen request"
win_find_window
[ "$(sed -n 2p "$WIN_OUT/grant.out")" = "$WINDOW_ID" ] ||
    win_fail "the full-screen request came from $(sed -n 2p "$WIN_OUT/grant.out"), not the window $WINDOW_ID"
until [ "$(win_size)" = "1024 768 " ]; do
    [ "$SECONDS" -lt "$deadline" ] || win_fail "--fullscreen: the window is $(win_size), not 1024 768"
    sleep 0.1
done
echo "--fullscreen: the window asked for full screen and covers the 1024 x 768 screen"
