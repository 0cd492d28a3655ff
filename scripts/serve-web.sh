#!/usr/bin/env bash
# Serves the web edition's folder (build-web/site, built by scripts/build-web.sh) on
# http://127.0.0.1:8080/ for a try in a browser: ./scripts/serve-web.sh [FOLDER] [PORT]
# Each file goes out in its precompressed form (.br, .gz beside it) where the browser accepts one.
set -euo pipefail
cd "$(dirname "$0")/.."

site=${1:-build-web/site}
if [ ! -f "$site/index.html" ]; then
    echo "no web edition in $site: build it first with scripts/build-web.sh" >&2
    exit 1
fi
exec node tests/web/static_server.mjs "$site" "${2:-8080}"
