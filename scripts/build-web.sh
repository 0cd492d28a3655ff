#!/usr/bin/env bash
# Builds the web edition: both editions as a folder of static files, build-web/site by default
# (or the folder given as the first argument). Needs Debian's emscripten (scripts/install-packages.sh
# installs it).
set -euo pipefail
cd "$(dirname "$0")/.."

site=$(realpath -m "${1:-build-web/site}")

# Emscripten's JavaScript optimizer needs the acorn parser, which Debian installs as a system-wide
# node module.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

emcmake cmake -S platform/web -B build-web -DCMAKE_BUILD_TYPE=Release \
    -DSOLVARDO_WEB_SITE="$site" >/dev/null
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
cmake --build build-web -j"$jobs"
echo "web edition in $site: $(du -sk "$site" | cut -f1) KiB"
