#!/usr/bin/env bash
# The web page's figures, run by hand after a web build
# (cmake --preset web && cmake --build --preset web -j2):
#  - the gzipped size of what a browser downloads: index.html, brindlewick.js
#    and brindlewick.wasm (target: at most 200 KB);
#  - the time from navigation to the first frame on the canvas in headless
#    chromium, beside loading a blank page from the same server;
#  - CPU seconds per wall second of the page's renderer process while the
#    menu sits idle (target: at most 0.02), beside a blank page's.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d tests/web/node_modules ] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

total=0
for file in index.html brindlewick.js brindlewick.wasm; do
    size=$(gzip -9c "build/web/$file" | wc -c)
    printf '%-18s %8d bytes, gzipped %7d bytes\n' "$file" "$(stat -c %s "build/web/$file")" "$size"
    total=$((total + size))
done
printf 'gzipped download: %d bytes = %.1f KB (target at most 200 KB)\n' "$total" "$(echo "$total / 1024" | bc -l)"

node bench/web_figures.js
