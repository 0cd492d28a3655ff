#!/usr/bin/env bash
# The desktop window in full screen on the screens classrooms have, under a window manager: the
# terrestrial view fills the largest 4 : 3 box that fits, centred on black, equal within one unit
# per channel to the render tool's picture of the same keys sharply scaled by the plain model,
# with every picture pixel nearest its own colour at its centre; --scaling exact keeps the
# largest whole factor, pixel for pixel; --colour-safe shows the render tool's colour-safe picture.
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
for palette in standard colour-safe; do
    options=()
    [[ $palette == standard ]] || options=("--$palette")
    "$render" "${options[@]}" --keys "$keys{WAIT 5}" --png "$work/$palette.png" ||
        fail "the render tool failed"
    convert "$work/$palette.png" -depth 8 "$work/$palette.ppm" || fail "cannot convert the picture"
done

screen_shows() { # scaling palette
    import -window root -depth 8 "$work/screen.ppm" 2>/dev/null &&
        "$check" "$1" "$work/$2.ppm" "$work/screen.ppm" >"$work/check.log" 2>&1
}

full_screen_at() { # WIDTHxHEIGHT scaling [colour-safe]
    local palette=${3:-standard} prompt="#55FFFF" options=(--scaling "$2")
    if [[ $palette == colour-safe ]]; then
        # The prompt's colour in the render tool's colour-safe picture (row 28 from column 6).
        prompt=$(colours_in "$work/colour-safe.ppm" 160 16 40 432 | grep -vx "#000000")
        options+=(--colour-safe)
    fi
    start_xvfb "$1"
    start_window_manager
    start_program "$program" "${options[@]}" --keys "$keys"
    # The view first, in the window as it opened: a key pressed before the script typed its own
    # would end the script.
    layout
    eventually 15 shows 28 6 20 "$prompt" || fail "the terrestrial view did not appear at $1"
    xdotool key --window "$window" F11
    eventually 20 screen_shows "$2" "$palette" ||
        fail "full screen at $1, $2, $palette: $(cat "$work/check.log")"
    echo "$1 $palette $(cat "$work/check.log")"
    stop_xvfb
}

for size in ${SIZES:-1024x768 1280x800 1366x768 1920x1080 2560x1440 3840x2160}; do
    full_screen_at "$size" fill
done
full_screen_at 1366x768 exact
# The colour-safe palette pixel for pixel: its greyish cyan lies nearer the blend of white and black
# than white does, so a thin white line beside the Earth's circle is not nearest its own colour
# at every centre when the picture is scaled by 1.6.
full_screen_at 1366x768 exact colour-safe

echo "desktop fill test passed"
