#!/usr/bin/env bash
# The desktop programs started with a key script, in a real window on a virtual X server: the
# window comes to the render tool's picture for the same script (the window's content scaled
# down by its factor of 2), also when the manual's desktop entry starts it; a key pressed during
# the script ends it and is itself taken; a malformed script is one line of error with status
# 2 and no window; the keypad with Num Lock off gives the keys printed on it; and --save-keys keeps
# the way of a window session (a lesson extended with keys typed while the vault is drawn, or keys
# ended by SIGTERM), which the render tool replays to the window's picture; SIGTERM, SIGINT and
# SIGHUP end it by that signal once the keys are saved, and a signal ignored under nohup stays so.
# Usage: desktop_keys_test.sh path/to/solvaren [path/to/solvarnl]
# The render tools are taken from the same folder; gio (libglib2.0-bin) starts the manual's
# desktop entry.
set -uo pipefail

program=${1:?usage: desktop_keys_test.sh path/to/solvaren [path/to/solvarnl]}
dutch_program=${2:-$(dirname "$program")/solvarnl}
# shellcheck source=tests/xvfb_support.sh
source "$(dirname "$0")/xvfb_support.sh"

start_xvfb 1280x1024
export SDL_AUDIODRIVER=dummy

# The render tool's picture for a script, as $work/<name>.png.
render() { # EDITION-PROGRAM NAME SCRIPT
    "$1-render" --keys "$3" --png "$work/$2.png" || fail "the render tool failed for \"$3\""
}

# The window's content, scaled down by 2 without smoothing, equals the picture.
window_shows() { # NAME
    take_shot || return 1
    convert "$shot" -sample 50% "$work/window.png" || return 1
    [[ $(compare -metric AE "$work/window.png" "$work/$1.png" null: 2>&1) == 0 ]]
}

# --- A malformed script: one line, status 2, no window ------------------------------------------

for script in 'c50{ENTER}{FOO}' 't{SHOT menu}'; do
    timeout 20 "$program" --keys "$script" >"$work/out" 2>"$work/err"
    status=$?
    [[ $status -eq 2 ]] || fail "\"$script\": status $status, not 2"
    [[ $(wc -l <"$work/err") -eq 1 && ! -s $work/out ]] ||
        fail "\"$script\": not one line on stderr alone: $(cat "$work/out" "$work/err")"
    grep -q '^solvaren: key script, position [0-9]*, item "{' "$work/err" ||
        fail "\"$script\": the message names no position and item: $(cat "$work/err")"
    [[ -z $(xdotool search --name '^Solvardo' 2>/dev/null) ]] || fail "\"$script\" opened a window"
done

# --- The script's screen equals the render tool's -----------------------------------------------

script='t******+//////{WAIT 2}' # the terrestrial view at alfa 90, fully drawn
render "$program" ninety "$script"
start_program "$program" --keys "$script"
eventually 20 window_shows ninety || fail "the window did not come to the picture for \"$script\""
close_window
wait_for_end 10 || fail "the program did not end when its window was closed"

if [[ -x $dutch_program ]]; then
    # From a file: the celestial vault at -35 with all its stages, which take half a minute.
    printf 'c-35{ENTER}y{ENTER}{WAIT 30}\n' >"$work/lesson.keys"
    render "$dutch_program" vault "$(head -c -1 "$work/lesson.keys")"
    start_program "$dutch_program" --keys-file "$work/lesson.keys"
    eventually 45 window_shows vault || fail "the Dutch window did not come to the picture"
    close_window
    wait_for_end 10 || fail "the Dutch program did not end when its window was closed"
fi

# --- The manual's desktop entry, started as a desktop starts it ---------------------------------

manual=$(dirname "$0")/../docs/MANUAL.md
if command -v gio >/dev/null; then
    # The worked example, with the program built here in its Exec line.
    sed -n '/^```ini$/,/^```$/p' "$manual" | sed '1d;$d' |
        sed "s|^Exec=solvaren |Exec=$program |" >"$work/lesson.desktop"
    entry_script=$(sed -n 's/^Exec=.* --keys "\(.*\)"$/\1/p' "$work/lesson.desktop")
    [[ -n $entry_script ]] || fail "no Exec line with --keys in the manual's desktop entry"
    # Its screen once the program has drawn all there is to draw for it.
    render "$program" entry "$entry_script{WAIT 35}"
    gio launch "$work/lesson.desktop" 2>"$work/program.log" &
    find_window # the manual's desktop entry opened a window
    eventually 45 window_shows entry || fail "the manual's desktop entry did not come to its screen"
    close_window
    eventually 10 eval '[[ -z $(xdotool search --name "^Solvardo" 2>/dev/null) ]]' ||
        fail "the program of the desktop entry did not end when its window was closed"
else
    echo "gio is not installed: the manual's desktop entry is not started" >&2
fi

# --- A key of the user's ends the script and is itself taken -------------------------------------

render "$program" start 't{WAIT 4}' # the view fully drawn
render "$program" taken 't-{WAIT 2}'
started=$SECONDS
start_program "$program" --keys 't{WAIT 6}+++'
eventually 10 window_shows start || fail "the terrestrial view of the script did not appear"
xdotool key --window "$window" minus
eventually 5 window_shows taken || fail "the user's \"-\" was not taken during the script"
# Past the script's pause: its "+++" never came.
sleep $((started + 8 - SECONDS))
window_shows taken || fail "the script went on after the user's key"
close_window
wait_for_end 10 || fail "the program did not end when its window was closed"

# --- The keypad with Num Lock off: the keys printed on it ----------------------------------------

# Xvfb starts with Num Lock off. On the vault's closing screen, which waits for a key, keypad 5
# is no key at all, and keypad 3 is PgDn, a key, which shows the latitude.
closing='c50{ENTER}n{ENTER}{WAIT 1}{SPACE}y'
render "$program" closing "$closing{WAIT 3}"
render "$program" latitude "$closing{WAIT 3}{PGDN}{WAIT 1}"
start_program "$program" --keys "$closing"
eventually 10 window_shows closing || fail "the vault's closing screen did not appear"
xdotool key --window "$window" KP_Begin KP_Next
eventually 5 window_shows latitude || fail "keypad 5 and 3 did not come to the latitude alone"
close_window
wait_for_end 10 || fail "the program did not end when its window was closed"

# --- --save-keys: the way taken, saved as the program ends, replayed by the render tool ----------

timeout 20 "$program" --save-keys "$work" >"$work/out" 2>"$work/err"
status=$?
[[ $status -eq 2 && $(wc -l <"$work/err") -eq 1 && ! -s $work/out ]] ||
    fail "--save-keys to a folder: status $status, not 2 with one line: $(cat "$work/err")"
grep -q '^solvaren: cannot save the keys in ".*": it is a folder$' "$work/err" ||
    fail "--save-keys to a folder: $(cat "$work/err")"
[[ -z $(xdotool search --name '^Solvardo' 2>/dev/null) ]] || fail "--save-keys to a folder opened a window"

# The window's picture now, as $work/<name>.png at the picture's own size.
window_picture() { # NAME
    take_shot && convert "$shot" -sample 50% "$work/$1.png"
}
same_pictures() { # NAME NAME
    [[ $(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1) == 0 ]]
}

# A lesson extended into its own file: its keys, then the user's, typed while the vault is drawn:
# a stage's pause cut short, then the drawing ended early with SPACE and Y.
printf 'c-35{ENTER}y{ENTER}\n' >"$work/way.keys"
start_program "$program" --keys-file "$work/way.keys" --save-keys "$work/way.keys"
sleep 4
xdotool key --window "$window" x
sleep 2
xdotool key --window "$window" space
sleep 0.3
xdotool key --window "$window" y
sleep 3
window_picture live || fail "no picture of the window"
close_window
wait_for_end 10 || fail "the program did not end when its window was closed"
[[ $program_status -eq 0 ]] || fail "--save-keys: status $program_status after the window was closed"
saved=$(cat "$work/way.keys")
# Each key with the pause before it that the program's clock measured.
[[ $(sed 's/{WAIT [0-9.]*}//g' <<<"$saved") == 'c-35{ENTER}y{ENTER}x{SPACE}y' ]] ||
    fail "the saved way is not the lesson and the keys typed: \"$saved\""
[[ $saved == *'{ENTER}{WAIT '[3-9]*'}x'* ]] || fail "no pause before the user's first key: \"$saved\""
"$program-render" --keys-file "$work/way.keys" --png "$work/replayed.png" ||
    fail "the render tool did not take the saved keys as --keys-file"
"$program-render" --keys "$saved{WAIT 3}" --png "$work/settled.png" ||
    fail "the render tool failed for the saved keys"
same_pictures live settled || fail "the saved keys did not replay to the window's picture: $saved"

# Ended by SIGTERM: saved all the same, and the program ends by the signal.
start_program "$program" --save-keys "$work/term.keys"
for key in t plus plus asterisk plus; do
    xdotool key --window "$window" "$key"
    sleep 0.4
done
sleep 2
window_picture live || fail "no picture of the window"
kill -TERM "$program_pid"
wait_for_end 10 || fail "the program did not end on SIGTERM"
[[ $program_status -eq 143 ]] || fail "status $program_status after SIGTERM, not 143"
saved=$(cat "$work/term.keys" 2>/dev/null)
"$program-render" --keys "$saved{WAIT 3}" --png "$work/settled.png" ||
    fail "the render tool failed for the keys saved on SIGTERM: \"$saved\""
same_pictures live settled || fail "the keys saved on SIGTERM did not replay to the picture: $saved"

# Sweeps stopped by a key after a while, with SDL's dummy sound driver (set above): the saved keys
# replay to the window's picture, the sweep stopped at the same step, however late the busy
# machine woke the program (its clock moves only in its waits).
for delay in 1.3 2.1 3.7; do
    start_program "$program" --scaling exact --save-keys "$work/sweep.keys"
    xdotool type --window "$window" --delay 150 's50'
    xdotool key --window "$window" Return
    sleep "$delay"
    xdotool key --window "$window" x
    sleep 3
    window_picture live || fail "no picture of the window"
    close_window
    wait_for_end 10 || fail "the program did not end when its window was closed"
    saved=$(cat "$work/sweep.keys")
    "$program-render" --keys "$saved{WAIT 1}" --png "$work/settled.png" ||
        fail "the render tool failed for the sweep's keys: \"$saved\""
    same_pictures live settled ||
        fail "a sweep stopped after $delay s did not replay to the window's picture: $saved"
done

# The other stopping signals alike, with or without --save-keys; one ignored from the start
# (nohup) stays ignored. A job started with & has SIGINT ignored: env puts it back.
ended_by() { # SIGNAL STATUS [PROGRAM ARGUMENTS...]
    local signal=$1 expected=$2
    shift 2
    rm -f "$work/signal.keys"
    start_program "$@"
    xdotool key --window "$window" t
    sleep 1
    kill "-$signal" "$program_pid"
    wait_for_end 10 || fail "the program did not end on SIG$signal ($*)"
    [[ $program_status -eq $expected ]] ||
        fail "status $program_status after SIG$signal, not $expected ($*)"
}
ended_by INT 130 env --default-signal=INT "$program" --save-keys "$work/signal.keys"
[[ $(cat "$work/signal.keys") == *t ]] || fail "the keys were not saved on SIGINT"
ended_by HUP 129 "$program" --save-keys "$work/signal.keys"
[[ $(cat "$work/signal.keys") == *t ]] || fail "the keys were not saved on SIGHUP"
ended_by INT 130 env --default-signal=INT "$program"
ended_by HUP 129 "$program"
start_program nohup "$program" --save-keys "$work/signal.keys"
xdotool key --window "$window" t
kill -HUP "$program_pid"
sleep 1
kill -0 "$program_pid" 2>/dev/null || fail "SIGHUP ended the program under nohup"
kill -TERM "$program_pid"
wait_for_end 10 || fail "the program did not end on SIGTERM under nohup"
[[ $program_status -eq 143 && $(cat "$work/signal.keys") == *t ]] ||
    fail "under nohup, SIGTERM: status $program_status, keys \"$(cat "$work/signal.keys")\""

echo "desktop key script test passed"
