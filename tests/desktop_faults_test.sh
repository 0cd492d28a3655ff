#!/usr/bin/env bash
# What the desktop may do to the program's window, on a virtual X server: a close during every kind
# of wait ends the program at once with status 0; an unreachable display gives one line and status
# 1; a failing or missing sound device leaves the program silent, with its timing unchanged and
# nothing on standard error; a resize and a full-screen toggle during the solar sweep keep the
# picture (at whole scales) and lose no key.
# Usage: desktop_faults_test.sh path/to/solvaren
set -uo pipefail

program=${1:?usage: desktop_faults_test.sh path/to/solvaren}
# shellcheck source=tests/xvfb_support.sh
source "$(dirname "$0")/xvfb_support.sh"

light_cyan='#55FFFF'
cyan='#00AAAA'
white='#FFFFFF'

key() { xdotool key --window "$window" "$@"; }
type_text() { xdotool type --window "$window" "$1"; }

start_xvfb 1280x1024
start_window_manager
export SDL_AUDIODRIVER=dummy

start_at_menu() {
    start_program "$program" "$@"
    layout
    eventually 15 shows 1 25 8 "$light_cyan" || fail "the menu did not appear"
}

start_solar_sweep() {
    start_at_menu "$@"
    key s
    eventually 10 shows 25 41 20 "$light_cyan" || fail "the solar latitude prompt did not appear"
    type_text 50
    key Return
    eventually 10 shows 27 41 20 "$light_cyan" || fail "the solar sweep did not start"
}

# ... SPACE SPACE from the menu ends the program with status 0.
end_from_menu() {
    key space
    sleep 1.2 # the key is read at the end of a blink phase, then the exit tune plays
    key space 2>/dev/null # its release may find no window
    wait_for_end 5 || fail "the program did not end after SPACE SPACE"
    [[ $program_status -eq 0 ]] || fail "status $program_status after SPACE SPACE"
}

# --- A close of the window during each kind of wait ----------------------------------------------

close_now_and_expect_end() { # what
    local started=$SECONDS
    close_window
    wait_for_end 2 || fail "closed during $1, the program did not end at once"
    [[ $program_status -eq 0 ]] || fail "closed during $1, the status is $program_status, not 0"
    ((SECONDS - started <= 2)) || fail "closed during $1, the end took $((SECONDS - started)) s"
}

start_at_menu
sleep 1 # the tune is over: the key column blinks
close_now_and_expect_end "the menu's blink"

start_at_menu
key t
eventually 10 shows 28 6 20 "$light_cyan" || fail "the terrestrial view did not appear"
key space
sleep 0.15 # within the half-second exit tune
close_now_and_expect_end "a tune"

start_at_menu
key c
eventually 10 shows 28 6 20 "$light_cyan" || fail "the latitude prompt did not appear"
type_text 50
key Return
sleep 1
key y Return
eventually 10 shows 19 3 7 "$white" || fail "the celestial stages did not start"
sleep 2 # within the pauses after the first stages
close_now_and_expect_end "a stage pause"

start_at_menu
key a
eventually 10 shows 10 10 20 "$light_cyan" || fail "the tilt prompt did not appear"
type_text 12
close_now_and_expect_end "a line input"

start_solar_sweep
sleep 1
close_now_and_expect_end "the solar sweep"

# --- An unreachable display -----------------------------------------------------------------------

DISPLAY=:$((${DISPLAY#:} + 1000)) timeout 10 "$program" >"$work/out" 2>"$work/err"
status=$?
[[ $status -eq 1 ]] || fail "with an unreachable display the status is $status, not 1"
[[ $(wc -l <"$work/err") -eq 1 ]] || fail "unreachable display, stderr is not one line: $(cat "$work/err")"
grep -q '^solvaren: cannot open a window' "$work/err" || fail "unexpected message: $(cat "$work/err")"

# --- A sound device that fails ---------------------------------------------------------------------

# Seconds from SPACE in the terrestrial view until its exit message, which follows the half-second
# exit tune, has replaced the prompt (whose end stands in columns 40-67).
exit_tune_seconds() {
    start_at_menu
    key t
    eventually 10 shows 28 40 28 "$light_cyan" || fail "the terrestrial view did not appear"
    local started
    started=$(date +%s%N)
    key space
    exit_message_shown() { take_shot && ! cell_colours 28 40 28 | grep -qx "$light_cyan"; }
    eventually 10 exit_message_shown || fail "no exit message after SPACE"
    echo $((($(date +%s%N) - started) / 1000000))
    key a b
    eventually 10 shows 1 25 8 "$light_cyan" || fail "no menu after the terrestrial view"
    end_from_menu
}

with_sound_ms=$(exit_tune_seconds)
SDL_AUDIODRIVER=no-such-driver
without_sound_ms=$(exit_tune_seconds)
[[ -s $work/program.log ]] && fail "a failing sound device was reported: $(cat "$work/program.log")"
for ms in "$with_sound_ms" "$without_sound_ms"; do
    ((ms >= 450 && ms <= 1500)) || fail "the exit tune took $ms ms (sound: $with_sound_ms ms, none: $without_sound_ms ms)"
done
SDL_AUDIODRIVER=dummy
echo "exit tune: $with_sound_ms ms with a sound device, $without_sound_ms ms with a failing one"

# A device that the sound library cannot find: the library's own messages stay off stderr too.
SDL_AUDIODRIVER=alsa
export AUDIODEV=solvardo-no-such-device
start_at_menu
sleep 1 # the menu's tune has asked for the device
end_from_menu
[[ -s $work/program.log ]] && fail "a missing sound device left messages: $(cat "$work/program.log")"
SDL_AUDIODRIVER=dummy
unset AUDIODEV

# --- A resize and a full-screen toggle during the solar sweep -------------------------------------

picture_kept() { # the section's fixed parts are all in the presented frame
    take_shot && cell_colours 9 37 6 | grep -qx "$white" &&
        cell_colours 27 43 10 | grep -qx "$light_cyan" &&
        colours_in "$shot" $((150 * scale)) "$scale" $((left + 180 * scale)) $((top + 300 * scale)) |
        grep -qx "$white"
}

# At whole scales, where the picture's cells stand at known places in the resized window.
start_solar_sweep --scaling exact

xdotool windowsize --sync "$window" 700 500
layout
eventually 5 picture_kept || fail "after a resize the picture is not all there"

key F11
eventually 5 eval 'layout; ((scale == 2))' || fail "F11 did not make the window full screen"
eventually 5 picture_kept || fail "in full screen the picture is not all there"
key F11
eventually 5 eval 'layout; ((scale == 1))' || fail "F11 again did not end full screen"

# A key during a resize, then a whole line at once: none of it may be lost.
xdotool windowsize "$window" 1280 960 key --window "$window" x
sleep 0.3
layout
eventually 5 shows 27 45 20 "$cyan" || fail "the key typed during a resize was lost"
type_text 100
key Return
eventually 5 shows 28 6 20 "$light_cyan" || fail "the latitude typed after a resize was lost"
key k
eventually 10 shows 1 25 8 "$light_cyan" || fail "no menu after the solar view"
end_from_menu

echo "desktop faults test passed"
