#!/usr/bin/env bash
# The desktop window in full screen on large screens: the solar sweep's steps per second over
# 10 s (at latitude 0, where every step presents; target 60, as in bench/pace.sh) and the CPU the
# menu uses while it blinks (median of 10 s windows, as in bench/run.sh), at 1920 x 1080 and
# 3840 x 2160, for --scaling fill (sharp scaling to 1440 x 1080 and 2880 x 2160) and --scaling
# exact (1280 x 960 and 2560 x 1920). A program given as BEFORE is measured too, without options:
# a build from before the sharp scaling, say. Each runs on an X server of its own (Xvfb, with
# openbox) and all are measured side by side over the same windows of time, so that the load of
# the machine weighs on them alike.
# Usage: bench/full-screen.sh [BUILD_DIR [BEFORE]]   (default: build)
#
# Measured on 2026-12-25 (RelWithDebInfo builds; BEFORE: the build from before the sharp scaling,
# which always painted at whole factors; Xvfb tells no refresh rate, so 60 Hz is assumed; the
# machine shared with other jobs, load about 10), seven 10 s windows:
#   screen      scaling   steps per s   CPU blinking (%)   to before (median of the windows)
#   1920x1080   fill            60.00             0.274        1.038
#   1920x1080   exact           60.10             0.270        1.000
#   1920x1080   before          60.00             0.258
#   3840x2160   fill            60.00             0.206        1.027
#   3840x2160   exact           60.00             0.198        0.965
#   3840x2160   before          60.10             0.207
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
before=${2:+$(realpath "$2")}
span_seconds=10
idle_windows=7
idle_seconds=10
work=$(mktemp -d)
started=()

cleanup() {
    ((${#started[@]} > 0)) && kill "${started[@]}" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck disable=SC2046 # sdl2-config's flags are separate words
g++ -O2 -std=c++20 -shared -fPIC "$here/present_log.cpp" -o "$work/present_log.so" \
    $(sdl2-config --cflags) -ldl

# shellcheck source=bench/cpu_windows.sh
source "$here/cpu_windows.sh"

names=(fill exact)
commands=("$build/solvaren --scaling fill" "$build/solvaren --scaling exact")
if [[ -n $before ]]; then
    names+=(before)
    commands+=("$before")
fi

# Starts every program in full screen on its own server: displays, pids and windows.
start_all() { # WIDTHxHEIGHT
    displays=() pids=() windows=()
    local i
    for i in "${!names[@]}"; do
        Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display$i" 2>/dev/null &
        started+=($!)
        for _ in $(seq 100); do
            [[ -s $work/display$i ]] && break
            sleep 0.1
        done
        displays[i]=":$(head -n 1 "$work/display$i")"
        DISPLAY=${displays[i]} openbox --sm-disable >/dev/null 2>&1 &
        started+=($!)
        sleep 1
        # shellcheck disable=SC2086 # the command's words
        DISPLAY=${displays[i]} SDL_AUDIODRIVER=dummy LD_PRELOAD="$work/present_log.so" \
            PRESENT_LOG="$work/presents$i" ${commands[i]} >/dev/null 2>&1 &
        pids[i]=$!
        started+=($!)
        windows[i]=$(DISPLAY=${displays[i]} timeout 10 xdotool search --sync --name '^Solvardo' |
            head -n 1)
        DISPLAY=${displays[i]} xdotool windowactivate --sync "${windows[i]}" key F11
    done
    sleep 3 # past the menu tune and the whole frames: only the blinking remains
}

keys_to_all() { # KEY...
    local i
    for i in "${!names[@]}"; do
        DISPLAY=${displays[i]} xdotool key --window "${windows[i]}" "$@"
    done
}

stop_all() {
    kill "${started[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    started=()
}

printf '%-12s %-8s %14s %20s %12s\n' screen scaling "steps per s" "CPU blinking (%)" \
    "to ${names[-1]}"
for size in 1920x1080 3840x2160; do
    start_all "$size"
    cpu_windows "$idle_windows" "$idle_seconds" "${pids[@]}"
    keys_to_all s
    sleep 2.5 # the section and the prompt's tune
    keys_to_all 0 Return
    sleep $((span_seconds + 2))
    for i in "${!names[@]}"; do
        rate=$(awk -v span=$((span_seconds * 1000000)) '
            { at[NR] = $1 }
            END {
                last = at[NR]; count = 0
                for (i = NR; i >= 1 && at[i] > last - span; i--) count++
                printf "%.2f", count * 1000000 / span
            }' "$work/presents$i")
        # Against the last program, window by window: the load of the machine changes from one
        # window to the next, but alike for all.
        last=$((${#names[@]} - 1))
        ratios=$(paste -d' ' <(tr ' ' '\n' <<<"${percents[i]# }") <(tr ' ' '\n' <<<"${percents[last]# }") |
            awk '{printf " %.3f", ($2 > 0 ? $1 / $2 : 0)}')
        # shellcheck disable=SC2086 # the windows' figures are separate words
        printf '%-12s %-8s %14s %20s %12s   (windows:%s)\n' "$size" "${names[i]}" "$rate" \
            "$(median ${percents[i]})" "$(median $ratios)" "${percents[i]}"
    done
    stop_all
done
