#!/usr/bin/env bash
# clang-tidy over the web host (src/host/web and the shared src/host/*.cpp as
# the web build compiles them). Its sources include emscripten's headers, so
# they are checked through the web build's own compile database
# (build/web/compile_commands.json, made by `cmake --preset web`), with what
# em++ adds to every compile: the WebAssembly target, emscripten's system
# headers and defines (`em++ --cflags`), less the options only emscripten's
# own compiler takes (-mllvm ...).
#
#     tools/tidy-web.sh [BUILD_DIR]      # BUILD_DIR: build/web by default
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/web}
[ -f "$build/compile_commands.json" ] ||
    { echo "no $build/compile_commands.json: run cmake --preset web first" >&2; exit 1; }

read -r -a em_flags <<<"$(em++ --cflags | tail -n 1)"
args=()
skip_next=false
for flag in "${em_flags[@]}"; do
    if $skip_next; then
        skip_next=false
        continue
    fi
    case $flag in
        -mllvm) skip_next=true ;;
        # The build's own -fexceptions stands; warnings as errors are .clang-tidy's.
        -fignore-exceptions | -Werror=*) ;;
        *) args+=("-extra-arg-before=$flag") ;;
    esac
done

log=$build/clang-tidy.log
if ! run-clang-tidy -p "$build" -quiet -j 2 "${args[@]}" "$PWD/src/host/web/" "$PWD/src/host/[^/]*\.cpp\$" \
    >"$log" 2>&1; then
    grep -E 'warning:|error:' -A3 "$log" || tail -n 20 "$log"
    exit 1
fi
echo "clang-tidy ok on the web host: $(grep -c '^clang-tidy' "$log" || true) files"
