#!/usr/bin/env bash
# Builds and runs every test: the formatting check, the shell scripts' check
# (shellcheck), then all tests in the
# release build (including the real-window tests under their own Xvfb), the
# static checks (clang-tidy) on the program's sources, the build without SDL2
# with its unit and scenario tests, the web build (emscripten) with its
# static checks and browser tests in headless chromium, then the tests again
# with AddressSanitizer and UndefinedBehaviorSanitizer, and last the libFuzzer
# targets for a bounded time each. The sanitizer
# pass leaves out the real-window tests: the X and GL libraries they load are
# not built for the sanitizers, and the release pass has run them already.
set -euo pipefail
cd "$(dirname "$0")"
start=$SECONDS
tools/setup-deps.sh

echo "== formatting (clang-format)"
find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror
echo "formatting ok"

echo "== shell scripts (shellcheck)"
find . \( -path ./build -o -path ./.git -o -path ./tests/web/node_modules \) -prune -o \
    -type f -name '*.sh' -print0 | xargs -0 shellcheck -x .ci/run
echo "shellcheck ok"

echo "== no circles between the modules of src/"
python3 tools/include_cycles.py src

echo "== release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release -j2
ctest --preset release -j2

echo "== static checks (clang-tidy)"
run-clang-tidy -p build/release -quiet -j 2 "$PWD/src/" >build/release/clang-tidy.log 2>&1 || {
    grep -E 'warning:|error:' -A3 build/release/clang-tidy.log
    exit 1
}
echo "clang-tidy ok"

echo "== build without SDL2 (-DBRINDLEWICK_SDL=OFF): unit and scenario tests"
cmake --preset nosdl >/dev/null
cmake --build --preset nosdl -j2
ctest --preset nosdl -j2

echo "== web build (emscripten) and browser tests (headless chromium)"
cmake --preset web >/dev/null
cmake --build --preset web -j2
tools/tidy-web.sh build/web
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
echo "== JavaScript checks (eslint): the page, its service worker, the browser tests, the benches"
tests/web/node_modules/.bin/eslint --config tests/web/eslint.config.js src/host/web tests/web bench
echo "eslint ok"
node tests/web/run.js

echo "== sanitize build and tests (ASan + UBSan)"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j2
ctest --preset sanitize -j2 --label-exclude window

echo "== fuzz targets (libFuzzer, ASan + UBSan), 20 s each from the seed corpus"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2
for target in fuzz_names fuzz_dos fuzz_selector; do
    corpus=$(mktemp -d)
    status=0
    build/fuzz/fuzz/$target "$corpus" "fuzz/corpus/${target#fuzz_}" -max_total_time=20 \
        -timeout=10 -print_final_stats=1 -artifact_prefix=build/fuzz/$target- \
        >build/fuzz/$target.log 2>&1 || status=$?
    rm -rf "$corpus"
    grep -E '^(Done|stat::number_of_executed_units)' build/fuzz/$target.log || true
    if [ "$status" -ne 0 ]; then
        tail -40 build/fuzz/$target.log
        echo "$target found a fault (status $status); the input is in build/fuzz/$target-*"
        exit 1
    fi
done

echo "== all passed in $((SECONDS - start)) s"
