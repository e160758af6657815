#!/usr/bin/env bash
# Builds Brindlewick (release preset) and runs it in a window.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target brindlewick -j2
exec build/release/brindlewick
