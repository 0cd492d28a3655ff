#!/usr/bin/env bash
# The size of the render tool's animated GIFs and the memory the tool needs to write them: the
# solar paths view at latitude 50 and tilt 23.5 (the start value) through one full up-and-down
# sweep, at scale 1 and 2, and through ten sweeps, whose memory should be that of one.
# Usage: bench/gif-size.sh [path/to/solvaren-render]   (default: build/solvaren-render)
#
# Measured on 2026-12-23 (RelWithDebInfo build); each run holds the menu and the latitude prompt
# (1.25 s) before the sweeps. The target for one sweep at scale 1 is under 1 MB.
#   run                                   bytes  frames  time (s)  peak (kB)
#   one sweep, scale 1                    99921     229      9.09       5928
#   one sweep, scale 2                   241543     229      9.09       6040
#   ten sweeps, scale 1                  856723    2255     79.65       6032
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
render=$(realpath "${1:-$here/../build/solvaren-render}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The menu takes the key at the end of a blink phase; the sweep starts when the latitude is
# entered. One sweep up and one down is 470 steps of 1/60 s.
lead_in="S{WAIT 1}50{ENTER}"
sweep_seconds=7.84

# Prints: bytes, frames, hundredths of a second, peak memory in kB.
measure() { # seconds scale
    local gif=$work/sweep.gif
    /usr/bin/time -f %M -o "$work/memory" \
        "$render" --keys "$lead_in{WAIT $1}" --scale "$2" --gif "$gif" --max-seconds 600
    printf '%s %s %s %s\n' "$(stat -c %s "$gif")" "$(identify "$gif" | wc -l)" \
        "$(identify -format '%T\n' "$gif" | awk '{sum += $1} END {print sum}')" \
        "$(cat "$work/memory")"
}

printf '%-32s %10s %7s %9s %10s\n' run bytes frames "time (s)" "peak (kB)"
row() { # label seconds scale
    read -r bytes frames centiseconds peak < <(measure "$2" "$3")
    printf '%-32s %10s %7s %9s %10s\n' "$1" "$bytes" "$frames" \
        "$(awk -v cs="$centiseconds" 'BEGIN {printf "%.2f", cs / 100}')" "$peak"
}
row "one sweep, scale 1" "$sweep_seconds" 1
row "one sweep, scale 2" "$sweep_seconds" 2
row "ten sweeps, scale 1" "$(awk -v s="$sweep_seconds" 'BEGIN {print 10 * s}')" 1
