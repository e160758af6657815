#!/usr/bin/env bash
# The web page's figures, run by hand after a web build
# (cmake --preset web && cmake --build --preset web -j2):
#  - the download: each file of the site in build/web/site, as it is and
#    gzipped (-9), and the gzipped total (target: under 110 KB); the
#    compressed copies beside them are not counted;
#  - the first frame beside a blank page, the renderer's idle CPU before and
#    after beeps, and how long a beep waits for the sleeping audio
#    (bench/web_figures.js).
set -euo pipefail
cd "$(dirname "$0")/.."
site=build/web/site
if [ ! -f "$site/index.html" ]; then
    echo "No web site in $site: run 'cmake --preset web && cmake --build --preset web -j2'." >&2
    exit 1
fi
[ -d tests/web/node_modules ] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

total=0
for path in "$site"/*; do
    case "$path" in *.gz | *.br) continue ;; esac
    size=$(gzip -9c "$path" | wc -c)
    printf '%-26s %8d bytes, gzipped %7d bytes\n' "${path##*/}" "$(stat -c %s "$path")" "$size"
    total=$((total + size))
done
printf 'the site gzipped: %d bytes = %.1f KB (target under 110 KB)\n' "$total" "$(echo "$total / 1024" | bc -l)"

node bench/web_figures.js
