#!/usr/bin/env bash
# The desktop window in full screen on the screens classrooms have, under a window manager: the
# terrestrial view fills the largest 4 : 3 box that fits, centred on black, equal within one unit
# per channel to the render tool's picture of the same keys sharply scaled by the plain model,
# with every picture pixel nearest its own colour at its centre; --scaling exact keeps the
# largest whole factor, pixel for pixel.
# Usage: desktop_fill_test.sh path/to/solvaren path/to/solvaren-render path/to/sharp_scaling_check
set -uo pipefail

program=${1:?usage: desktop_fill_test.sh SOLVAREN SOLVAREN_RENDER SHARP_SCALING_CHECK}
render=${2:?usage: desktop_fill_test.sh SOLVAREN SOLVAREN_RENDER SHARP_SCALING_CHECK}
check=${3:?usage: desktop_fill_test.sh SOLVAREN SOLVAREN_RENDER SHARP_SCALING_CHECK}
# shellcheck source=tests/xvfb_support.sh
source "$(dirname "$0")/xvfb_support.sh"
export SDL_AUDIODRIVER=dummy

# The view as it stands once drawn; the render tool's picture is taken when its script is done.
keys=t
"$render" --keys "$keys{WAIT 5}" --png "$work/picture.png" || fail "the render tool failed"
convert "$work/picture.png" -depth 8 "$work/picture.ppm" || fail "cannot convert the picture"

screen_shows() { # scaling
    import -window root -depth 8 "$work/screen.ppm" 2>/dev/null &&
        "$check" "$1" "$work/picture.ppm" "$work/screen.ppm" >"$work/check.log" 2>&1
}

full_screen_at() { # WIDTHxHEIGHT scaling
    start_xvfb "$1"
    start_window_manager
    start_program "$program" --scaling "$2" --keys "$keys"
    # The view first, in the window as it opened: a key pressed before the script typed its own
    # would end the script.
    layout
    eventually 15 shows 28 6 20 "#55FFFF" || fail "the terrestrial view did not appear at $1"
    xdotool key --window "$window" F11
    eventually 20 screen_shows "$2" || fail "full screen at $1, $2: $(cat "$work/check.log")"
    echo "$1 $(cat "$work/check.log")"
    stop_xvfb
}

for size in ${SIZES:-1024x768 1280x800 1366x768 1920x1080 2560x1440 3840x2160}; do
    full_screen_at "$size" fill
done
full_screen_at 1366x768 exact

echo "desktop fill test passed"
