#!/usr/bin/env bash
# The solar sweep's pace: steps per second over 10 s, in the desktop window (under Xvfb with a
# window manager) and in the browser (headless Chromium; other engines when named). The sweep runs
# at latitude 0, where every step draws a path and so presents once; the desktop's presents are
# counted by a library loaded into the program (bench/present_log.cpp), the page's by the page.
# Target: 60 steps a second, within 2 %.
# Usage: bench/pace.sh [BUILD_DIR [SITE [ENGINE...]]]   (defaults: build, build-web/site, chromium)
#
# Measured on 2026-12-23 (desktop: RelWithDebInfo build; web: Release; Xvfb tells no refresh
# rate, so 60 Hz is assumed; the machine's load about 6), steps per second over 10 s:
#   where                         before    now    canvas frames per second now
#   desktop window                 57.80   60.00
#   Chromium 156 (headless)        52.07   59.96   59.96
#   Firefox ESR 153 (headless)     50.15   59.95   59.95
#   WebKitGTK 2.50 (Xvfb)          49.04   60.04   54.95
# "before": each wait counted from the end of the step's drawing, every present drawn at once.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
site=$(realpath "${2:-$here/../build-web/site}")
shift $(($# > 2 ? 2 : $#))
span_seconds=10

# shellcheck source=tests/xvfb_support.sh
source "$here/../tests/xvfb_support.sh"

# shellcheck disable=SC2046 # sdl2-config's flags are separate words
g++ -O2 -std=c++20 -shared -fPIC "$here/present_log.cpp" -o "$work/present_log.so" \
    $(sdl2-config --cflags) -ldl

start_xvfb 1024x768
start_window_manager
LD_PRELOAD="$work/present_log.so" PRESENT_LOG="$work/presents" start_program "$build/solvaren"
sleep 1
xdotool key --window "$window" s
sleep 2.5 # the section and the prompt's tune
xdotool key --window "$window" 0 Return
sleep $((span_seconds + 2))
kill "$program_pid"
wait_for_end 10 || fail "the program did not end when it was told to"
# The last span_seconds of presents: all of them well into the sweep.
awk -v span=$((span_seconds * 1000000)) '
    { at[NR] = $1 }
    END {
        last = at[NR]; count = 0
        for (i = NR; i >= 1 && at[i] > last - span; i--) count++
        rate = count * 1000000 / span
        printf "desktop window: %.2f steps per second over %d s (%.2f %% from 60)\n",
            rate, span / 1000000, (rate - 60) / 60 * 100
    }' "$work/presents"

if [ -d "$site" ]; then
    node "$here/web_pace.mjs" "$site" "$@"
else
    echo "browser: skipped, no web folder at $site (scripts/build-web.sh builds it)"
fi
