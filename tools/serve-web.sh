#!/usr/bin/env bash
# Serves the web site the web build leaves in build/web/site/, on 127.0.0.1
# only, for a browser on this machine; with the compressed copies, the right
# types and cache headers (tools/serve_web.py).
#
#     tools/serve-web.sh [port]                  # default 8000; then open http://127.0.0.1:8000/
#     tools/serve-web.sh --bind 0.0.0.0 8000     # to every network this machine is on
#     tools/serve-web.sh --directory DIR [port]  # another copy of the site
#
# Exits 2 with a message when the port is taken.
set -euo pipefail
here=$(dirname "$0")
exec python3 "$here/serve_web.py" "$@"
