#!/usr/bin/env bash
# Makes the README's pictures of the screens with the render tool, and one of the desktop window
# in full screen: ./scripts/make-pictures.sh [RENDER_TOOL]   (beside it: the desktop program)
set -euo pipefail
cd "$(dirname "$0")/.."
render=${1:-build/solvaren-render}
mkdir -p docs
"$render" --keys "{WAIT 1}" --png docs/menu.png
"$render" --keys "T{WAIT 2}" --png docs/terrestrial.png
"$render" --keys "C{WAIT 2}50{ENTER}y{ENTER}{WAIT 40}" --png docs/celestial.png
"$render" --keys "S{WAIT 2}50{ENTER}{WAIT 3}" --png docs/solar.png
# Animations for slides: the vault building up stage by stage, and one full sweep of the Sun's
# daily path up and down through the seasons (470 steps of 1/60 s) at tilt 23.5.
"$render" --keys "C{WAIT 1}50{ENTER}y{ENTER}{WAIT 27}" --gif docs/celestial-stages.gif
"$render" --keys "S{WAIT 1}50{ENTER}{WAIT 7.84}" --gif docs/solar-sweep.gif
# The desktop window in full screen on a 1366 x 768 laptop screen, under Xvfb with openbox.
desktop=$(dirname "$render")/solvaren
if [[ -x $desktop ]] && command -v Xvfb openbox >/dev/null; then
    set +eu
    # shellcheck source=tests/xvfb_support.sh
    source tests/xvfb_support.sh
    start_xvfb 1366x768
    start_window_manager
    SDL_AUDIODRIVER=dummy start_program "$desktop" --keys t
    layout
    eventually 15 shows 28 6 20 "#55FFFF" || fail "the terrestrial view did not appear"
    xdotool key --window "$window" F11
    eventually 10 eval '[[ $(xdotool getwindowgeometry "$window") == *1366x768* ]]' ||
        fail "the window did not go full screen"
    sleep 1 # the whole frame at the new size
    import -window root -depth 8 "$work/screen.png" &&
        convert "$work/screen.png" -strip -define png:compression-level=9 \
            docs/full-screen-1366x768.png
    stop_xvfb
else
    echo "no desktop program or no Xvfb and openbox: docs/full-screen-1366x768.png left as it is" >&2
fi
