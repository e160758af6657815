#!/usr/bin/env bash
# Serves the web build (build/web: index.html, brindlewick.js, brindlewick.wasm)
# on 127.0.0.1 only, for a browser on this machine.
#
#     tools/serve-web.sh [port]      # default 8000; then open http://127.0.0.1:8000/
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8000}
if [ ! -f build/web/index.html ] || [ ! -f build/web/brindlewick.wasm ]; then
    echo "No web build in build/web: run 'cmake --preset web && cmake --build --preset web -j2'." >&2
    exit 1
fi
echo "Serving build/web on http://127.0.0.1:$port/"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
