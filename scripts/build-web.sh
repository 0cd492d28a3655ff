#!/usr/bin/env bash
# Builds the web edition: both editions as a folder of static files, build-web/site by default
# (or the folder given as the first argument). Needs Debian's emscripten
# (`scripts/install-packages.sh test` installs it). The web app's icons are drawn by the native
# render tool: SOLVARDO_NATIVE_BUILD names a native build folder to take it from
# (build-web-native by default, configured when missing).
set -euo pipefail
cd "$(dirname "$0")/.."

site=$(realpath -m "${1:-build-web/site}")

# Emscripten's JavaScript optimizer needs the acorn parser, which Debian installs as a system-wide
# node module.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

native=$(realpath -m "${SOLVARDO_NATIVE_BUILD:-build-web-native}")
jobs=$(scripts/build-jobs.sh)

if [ -z "${SOLVARDO_NATIVE_BUILD:-}" ]; then
    # The preset of its own folder (CMakePresets.json).
    [ -f "$native/CMakeCache.txt" ] || cmake --preset web-native >/dev/null
    cmake --build --preset web-native -j"$jobs"
else
    [ -f "$native/CMakeCache.txt" ] || cmake -S . -B "$native" >/dev/null
    cmake --build "$native" -j"$jobs" --target solvaren-render solvardo-make-icon
fi

# The scripts from elsewhere that the site carries, as their pinned npm packages hold them.
[ -d platform/web/vendor/node_modules ] ||
    (cd platform/web/vendor && npm ci --no-audit --no-fund >/dev/null)

emcmake cmake -S platform/web -B build-web -DCMAKE_BUILD_TYPE=Release \
    -DSOLVARDO_WEB_SITE="$site" -DSOLVARDO_NATIVE_TOOLS="$native" >/dev/null
cmake --build build-web -j"$jobs"
echo "web edition in $site: $(du -sk --exclude='*.gz' --exclude='*.br' "$site" | cut -f1) KiB" \
    "(and each file's .gz and .br beside it)"
