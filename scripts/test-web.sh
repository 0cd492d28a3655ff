#!/usr/bin/env bash
# The web edition's test in a real browser: builds the web folder and the render tools, then
# drives both editions' pages in headless Chromium and compares them with the render tool.
#   scripts/test-web.sh [BUILD_DIR]
# BUILD_DIR is the CMake build that holds (or gets) the render tools, build-test by default.
# CHROMIUM may name the browser; otherwise chromium is taken from PATH. Exits with 77 (skipped)
# when a tool it needs is not installed (scripts/install-packages.sh installs them all).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-test}
browser=${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}

missing=()
for tool in emcmake node npm; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
[ -n "$browser" ] || missing+=(chromium)
if [ ${#missing[@]} -ne 0 ]; then
    echo "web test skipped: not installed: ${missing[*]}"
    exit 77
fi

jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8

scripts/build-web.sh build-web/site
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$jobs" --target solvaren-render solvarnl-render

if [ ! -d tests/web/node_modules/playwright-core ]; then
    (cd tests/web && npm ci --no-audit --no-fund)
fi

SOLVARDO_WEB_SITE=build-web/site SOLVARDO_RENDER_DIR="$build" CHROMIUM="$browser" \
    node --test tests/web/web_test.mjs
