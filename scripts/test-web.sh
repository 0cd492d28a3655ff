#!/usr/bin/env bash
# The web edition's test in real browsers: builds the web folder and the render tools, then drives
# every edition's pages in Chromium, Firefox and WebKit and compares them with the render tool;
# then the page's own features (display scales, on-screen keys, offline use, messages, the
# screen-reader mirror, the scaling choice, narrow screens), and the filled screen's sharp scaling
# on classroom screens in full screen (Chromium and Firefox).
#   scripts/test-web.sh [BUILD_DIR]
# BUILD_DIR is the CMake build that holds (or gets) the render tools, build-test by default.
# SOLVARDO_ENGINES (comma-separated: chromium,firefox,webkit) picks engines; CHROMIUM, FIREFOX and
# WEBKIT_MINIBROWSER may name the browsers. An engine whose browser is not installed is skipped,
# saying so; the whole test exits with 77 (skipped) when a tool it needs, or every browser, is
# missing (scripts/install-packages.sh test installs them all).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-test}

missing=()
for tool in emcmake node npm; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -ne 0 ]; then
    echo "web test skipped: not installed: ${missing[*]}"
    exit 77
fi

scripts/install-web-packages.sh

# Which engines can run here; each one that cannot is named with the reason.
runnable=$(cd tests/web && node --input-type=module -e '
    const { engineNames, skipReason } = await import("./drivers/index.mjs");
    const runnable = [];
    for (const engine of engineNames) {
        const reason = skipReason(engine);
        if (reason) console.error(`web test: ${engine} skipped, ${reason}`);
        else runnable.push(engine);
    }
    console.log(runnable.join(","));')
if [ -z "$runnable" ]; then
    echo "web test skipped: no browser engine is installed"
    exit 77
fi
echo "web test engines: $runnable"

jobs=$(scripts/build-jobs.sh)

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" >/dev/null
# Every edition's render tool (the tests compare each edition's pages with it) and the native
# scaler the page's canvas is held against.
mapfile -t render_tools < <(sed -n 's/^    "\([a-z]*\) .*/solvar\1-render/p' text/editions.cmake)
cmake --build "$build" -j"$jobs" --target "${render_tools[@]}" solvardo-scale-picture
SOLVARDO_NATIVE_BUILD="$build" scripts/build-web.sh build-web/site

# The tests themselves mark the engines they skip, with the same reasons. One file at a time, so
# that each one's timing is free of the other's load.
SOLVARDO_WEB_SITE=build-web/site SOLVARDO_RENDER_DIR="$build" node --test --test-concurrency=1 \
    tests/web/web_test.mjs tests/web/page_features_test.mjs tests/web/lessons_test.mjs \
    tests/web/sharp_scaling_test.mjs tests/web/page_print_test.mjs tests/web/program_size_test.mjs
