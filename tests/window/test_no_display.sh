#!/usr/bin/env bash
# With no display to open, the program reports it on the console, in the
# graphics library's words, and ends with exit code 1.
# Arguments: PROGRAM OUTDIR (then the screenshot checker and golden folder, unused).
set -euo pipefail
program=$(realpath "$1")
out=$(realpath -m "$2")
rm -rf "$out"
mkdir -p "$out"
code=0
(cd "$out" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" \
    >"$out/stdout" 2>"$out/stderr" </dev/null) || code=$?
expected=$'Cannot initialize graphics, error #-2\nGraphics hardware not detected'
if [ "$code" != 1 ]; then
    echo "FAIL: exit code $code, expected 1" >&2
    exit 1
fi
if [ "$(cat "$out/stdout")" != "$expected" ]; then
    echo "FAIL: console output differs. Expected:" >&2
    echo "$expected" >&2
    echo "Got:" >&2
    cat "$out/stdout" >&2
    exit 1
fi
echo "no display: exit code 1 and the two-line report"
