#!/usr/bin/env bash
# The opening window's size on the screens people have: Xvfb at 1280x720,
# 1920x1080 and 3840x2160 and headless Wayland outputs at scale 2 and 1.5,
# with the picture's pixel size (the checks are the window test
# test_window_size.sh's, which this runs and whose figures it prints).
# Usage: bench/window_sizes.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/release}")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
WIN_TOOLS=$build/tests bash "$root/tests/window/test_window_size.sh" "$build/brindlewick" "$out" \
    "$build/tests/compare_window" "$root/tests/golden" | grep -E '^(x11|wayland)-'
