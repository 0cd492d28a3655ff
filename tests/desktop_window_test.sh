#!/usr/bin/env bash
# The real desktop program in a real window on a virtual X server: without a display it says so and
# ends with status 1; with one it opens its window at the largest whole scale, shows the menu in
# the VGA colours and ends with status 0 after SPACE and a confirming SPACE. The Dutch edition,
# stopped by Ctrl+Break, keeps its last frame with "*Break*" on it up until a key.
# Usage: desktop_window_test.sh path/to/solvaren [path/to/solvarnl]
set -uo pipefail

program=${1:?usage: desktop_window_test.sh path/to/solvaren [path/to/solvarnl]}
dutch_program=${2:-$(dirname "$program")/solvarnl}
# shellcheck source=tests/xvfb_support.sh
source "$(dirname "$0")/xvfb_support.sh"

# --- Without a display --------------------------------------------------------------------------

env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$program" >"$work/out" 2>"$work/err"
status=$?
[[ $status -eq 1 ]] || fail "without a display the status is $status, not 1"
[[ $(wc -l <"$work/err") -eq 1 ]] ||
    fail "without a display stderr is not one line: $(cat "$work/err")"
grep -q '^solvaren: cannot open a window: no display' "$work/err" ||
    fail "unexpected message without a display: $(cat "$work/err")"

# --- On a virtual X server ----------------------------------------------------------------------

start_xvfb 1280x1024
export SDL_AUDIODRIVER=dummy

start_program "$program"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[[ $geometry == 1280x960 ]] || fail "window is $geometry, not 1280x960 (640 x 480 at scale 2)"

# Picture pixels are 2 x 2 squares: text row r, column c is at x = 16 (c - 1), y = 32 (r - 1).
light_cyan='#55FFFF'
white='#FFFFFF'

title_shown() { # "Solvardo" in light cyan at row 1, column 25
    take_shot && colours_in "$shot" 128 32 384 0 | grep -qx "$light_cyan"
}
eventually 15 title_shown || fail "the menu title in light cyan did not appear"
colours_in "$shot" 1000 32 112 128 | grep -qx "$white" ||
    fail "no white description text on row 5"

# Every pixel of the window is one of the 16 VGA colours.
palette='#000000 #0000AA #00AA00 #00AAAA #AA0000 #AA00AA #AA5500 #AAAAAA
         #555555 #5555FF #55FF55 #55FFFF #FF5555 #FF55FF #FFFF55 #FFFFFF'
for colour in $(colours_in "$shot" 1280 960 0 0); do
    [[ " $palette " == *" $colour "* ]] || fail "colour $colour is not in the VGA palette"
done

# SPACE: the exit confirmation covers row 28 up to column 36 ("...END)" in columns 23-26).
xdotool key --window "$window" space
confirmation_shown() {
    take_shot && colours_in "$shot" 64 32 352 864 | grep -qx "$light_cyan"
}
eventually 15 confirmation_shown || fail "the exit confirmation did not appear after SPACE"

# The confirming SPACE ends the program with status 0 (the key's release may find no window).
xdotool key --window "$window" space 2>/dev/null
wait_for_end 10 || fail "the program did not end after SPACE SPACE"
[[ $program_status -eq 0 ]] ||
    fail "exit status $program_status after SPACE SPACE: $(cat "$work/program.log")"

# --- The Dutch edition stopped by Ctrl+Break ----------------------------------------------------

if [[ -x $dutch_program ]]; then
    start_program "$dutch_program"
    eventually 15 title_shown || fail "the Dutch menu did not appear"
    xdotool key --window "$window" ctrl+Pause
    # The menu's cursor stands at row 29 after its key column: "*Break*" comes there.
    break_shown() {
        take_shot && [[ -n $(colours_in "$shot" 112 32 0 896 | grep -vx '#000000') ]]
    }
    eventually 10 break_shown || fail "no *Break* on the Dutch edition's last frame"
    xdotool key --window "$window" x 2>/dev/null
    wait_for_end 10 || fail "the Dutch edition did not end after Ctrl+Break and a key"
    [[ $program_status -ne 0 ]] || fail "the Dutch edition ended with status 0 after Ctrl+Break"
    grep -q '\*Break\*' "$work/program.log" || fail "no *Break* report on stderr"
else
    echo "no Dutch edition at $dutch_program: its Ctrl+Break check is left out" >&2
fi

echo "desktop window test passed"
