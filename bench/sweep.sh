#!/usr/bin/env bash
# The solar section's sweep beside the least it can cost: the render tool through an hour of the
# sweep (no outputs but the last picture) at latitudes 50 and 0, and bench/sweep_floor.cpp, which
# draws the same hour's pixels plainly, at the same latitudes. Each figure is the median of five
# runs, the tool's and the floor's taken in turn so that the load of the machine weighs on both;
# the ratio is to the floor of the same run.
# Usage: bench/sweep.sh [path/to/solvaren-render [path/to/reference/solvaren-render]]
#   (default: build/solvaren-render; a reference tool, such as an older build, is timed beside it)
#
# Measured on 2027-01-04 (Release builds, a busy machine; "before" draws every arc's pixels anew,
# an arc tangent a pixel, and finds the picture at every pixel):
#   latitude    before      now    floor  before/now  now/floor
#   50           4.133    0.389    0.318       10.62       1.22
#   0            4.210    0.418    0.343       10.07       1.22
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
render=$(realpath "${1:-$here/../build/solvaren-render}")
reference=${2:+$(realpath "$2")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=5

g++ -O2 -std=c++20 "$here/sweep_floor.cpp" -o "$work/sweep_floor"

# Seconds the command took, to the millisecond.
seconds() {
    local started ended
    started=$(date +%s%N)
    "$@" >/dev/null 2>&1
    ended=$(date +%s%N)
    echo $(((ended - started) / 1000000)) | awk '{ printf "%.3f\n", $1 / 1000 }'
}

median() {
    sort -n | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'
}

hour() { # TOOL LATITUDE
    "$1" --max-seconds 4000 --keys "s$2{ENTER}{WAIT 3600}" --png "$work/last.png"
}

printf '%-9s %8s %8s %8s %11s %10s\n' latitude before now floor before/now now/floor
for latitude in 50 0; do
    : >"$work/now" && : >"$work/floor" && : >"$work/before"
    for _ in $(seq "$runs"); do
        seconds hour "$render" "$latitude" >>"$work/now"
        seconds "$work/sweep_floor" "$latitude" >>"$work/floor"
        [[ -z $reference ]] || seconds hour "$reference" "$latitude" >>"$work/before"
    done
    now=$(median <"$work/now")
    floor=$(median <"$work/floor")
    before=-
    [[ -z $reference ]] || before=$(median <"$work/before")
    awk -v l="$latitude" -v b="$before" -v n="$now" -v f="$floor" 'BEGIN {
        printf "%-9s %8s %8.3f %8.3f %11s %10.2f\n", l, b, n, f,
            (b == "-" ? "-" : sprintf("%.2f", b / n)), n / f }'
done
