#!/usr/bin/env bash
# Makes the README's pictures of the screens with the render tool: ./scripts/make-pictures.sh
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
