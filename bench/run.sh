#!/usr/bin/env bash
# Measures the desktop program beside the least a program of its kind can cost (bench/floor.cpp):
# the time from start to the first frame on screen, the CPU used while the menu blinks, and the
# peak memory. The floor is measured twice: blinking only, and also waking at every tick of the
# 18.2 Hz clock that the menu polls while it blinks. Runs on a virtual X server whose desktop fits
# the picture at scale 1, so that all the windows are 640 x 480.
#
# The three programs idle side by side and are measured over the same windows of time, so that
# the load of the machine weighs on them alike; each figure is the median of those windows.
# Usage: bench/run.sh [path/to/solvaren]   (default: build/solvaren)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../build/solvaren}")
runs=9
idle_windows=3
idle_seconds=10
work=$(mktemp -d)
xvfb_pid=""
running=()

cleanup() {
    ((${#running[@]} > 0)) && kill "${running[@]}" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The floor is built as a C++ program like the desktop program, its standard library loaded.
# shellcheck disable=SC2046 # sdl2-config's flags are separate words
g++ -O2 -std=c++20 "$here/floor.cpp" -o "$work/floor" $(sdl2-config --cflags) \
    -Wl,--no-as-needed -lstdc++ -Wl,--as-needed $(sdl2-config --libs)
g++ -O2 -std=c++20 "$here/frame_probe.cpp" -o "$work/frame_probe" -lX11

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

# The window stands centred at (192, 144); the menu title (row 1, column 25) and the floor's bar
# are light cyan at picture (192, 0).
probe=("$work/frame_probe" 384 144 64 16 55FFFF)

# shellcheck source=bench/cpu_windows.sh
source "$here/cpu_windows.sh"
status_kb() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }

stop() {
    kill -TERM "$1" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
}

# first_frames NAME COMMAND [ARGUMENT]: sets first_frame_ms, the median of the runs.
first_frames() {
    local name=$1 times=() pid ms
    for _ in $(seq "$runs"); do
        read -r pid ms < <("${probe[@]}" "${@:2}")
        running=("$pid")
        times+=("$ms")
        stop "$pid"
    done
    running=()
    first_frame_ms=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
    echo "$name: first frames ${times[*]} ms" >&2
}


# idle COMMAND...: the commands (separated by "--") are started together, and once past the
# menu tune their CPU is read over idle_windows windows of idle_seconds. Sets cpu_percent,
# peak_kb and threads, one entry per command. The one started last stands on top; it should be
# the program measured.
idle() {
    local command=() pids=() names=()
    for word in "$@" --; do
        if [[ $word == -- ]]; then
            "${command[@]}" >/dev/null 2>&1 &
            pids+=($!)
            names+=("${command[*]##*/}")
            command=()
        else
            command+=("$word")
        fi
    done
    running=("${pids[@]}")
    sleep 3 # past the menu tune: only the blinking remains
    local percents i
    cpu_windows "$idle_windows" "$idle_seconds" "${pids[@]}"
    cpu_percent=() peak_kb=() threads=()
    for i in "${!pids[@]}"; do
        # shellcheck disable=SC2086 # the windows' figures are separate words
        cpu_percent+=("$(median ${percents[i]})")
        peak_kb+=("$(status_kb "${pids[i]}" VmHWM)")
        threads+=("$(status_kb "${pids[i]}" Threads)")
        echo "${names[i]}: CPU while blinking, ${idle_seconds} s windows:${percents[i]} %" >&2
        stop "${pids[i]}"
    done
    running=()
}

echo "sound driver: ${SDL_AUDIODRIVER:-as SDL chooses}" >&2
first_frames solvaren "$program"
program_figures=("$first_frame_ms")
first_frames floor "$work/floor"
floor_figures=("$first_frame_ms")
first_frames "floor waking at 18.2 Hz" "$work/floor" ticks
ticking_figures=("$first_frame_ms")
idle "$work/floor" -- "$work/floor" ticks -- "$program"
floor_figures+=("${cpu_percent[0]}" "${peak_kb[0]}" "${threads[0]}")
ticking_figures+=("${cpu_percent[1]}" "${peak_kb[1]}" "${threads[1]}")
program_figures+=("${cpu_percent[2]}" "${peak_kb[2]}" "${threads[2]}")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
printf '%-34s %9s %9s %6s %12s %6s\n' "" solvaren floor ratio "floor 18.2Hz" ratio
labels=("first frame, median of $runs (ms)" "CPU while blinking, median (%)" \
    "peak memory, VmHWM (kB)" "threads")
for i in 0 1 2 3; do
    printf '%-34s %9s %9s %6s %12s %6s\n' "${labels[$i]}" "${program_figures[$i]}" \
        "${floor_figures[$i]}" "$(ratio "${program_figures[$i]}" "${floor_figures[$i]}")" \
        "${ticking_figures[$i]}" "$(ratio "${program_figures[$i]}" "${ticking_figures[$i]}")"
done
