#!/usr/bin/env bash
# Renders the fixture runs (bench/fixture-runs.txt) with the render tools of two builds, both
# editions, and holds what they wrote side by side: the PNG pictures, the text grids, the WAV
# tunes, the snapshots, the standard output and error and the exit status byte for byte; the GIF
# animations by what they show, frame by frame (the whole picture each frame shows, and its
# delay), so that two writers coding the same frames in other bytes still agree.
# Usage: bench/compare-builds.sh BEFORE_BUILD AFTER_BUILD [NAME_PATTERN]
#   BUILD         a build folder holding solvaren-render and solvarnl-render
#   NAME_PATTERN  only the runs whose name matches this extended regular expression
# Prints one line for each output that differs; exits 0 when all agree, 1 when some differ.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
(($# >= 2)) || {
    sed -n 's/^# \{0,1\}//; 7,9p' "$0" >&2
    exit 2
}
before=$(realpath "$1")
after=$(realpath "$2")
pattern=${3:-}
for build in "$before" "$after"; do
    for edition in solvaren solvarnl; do
        [[ -x $build/$edition-render ]] || {
            echo "no $build/$edition-render" >&2
            exit 2
        }
    done
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Renders one run into its own folder (the snapshots land in the current folder).
render_one() { # build-folder side edition name options keys
    local folder=$work/$2/$4-$3 status=0
    local -a options=()
    [[ $5 == - ]] || read -r -a options <<<"$5"
    mkdir -p "$folder"
    (cd "$folder" && "$1/$3-render" "${options[@]}" --keys "$6" --png out.png --text out.txt \
        --wav out.wav --gif out.gif >stdout 2>stderr) || status=$?
    echo "$status" >"$folder/status"
}

# What a GIF shows: each frame composed over the ones before, with its delay, one line a frame.
gif_frames() { # file
    convert "$1" -coalesce -format '%T %w %h %#\n' info:
}

runs=()
while IFS=$'\t' read -r name options keys; do
    [[ -z $name || $name == \#* ]] && continue
    [[ -n $pattern && ! $name =~ $pattern ]] && continue
    runs+=("$name" "$options" "$keys")
done <"$here/fixture-runs.txt"
((${#runs[@]} > 0)) || {
    echo "no fixture run is named like $pattern" >&2
    exit 2
}

jobs=$("$here/../scripts/build-jobs.sh")
for ((i = 0; i < ${#runs[@]}; i += 3)); do
    for side in before after; do
        for edition in solvaren solvarnl; do
            build=$before
            [[ $side == after ]] && build=$after
            while (($(jobs -rp | wc -l) >= jobs)); do wait -n; done
            render_one "$build" "$side" "$edition" "${runs[i]}" "${runs[i + 1]}" "${runs[i + 2]}" &
        done
    done
done
wait

differences=0
compared=0
for folder in "$work"/before/*; do
    run=$(basename "$folder")
    other=$work/after/$run
    files=$( (cd "$folder" && ls) ; (cd "$other" && ls))
    for file in $(sort -u <<<"$files"); do
        compared=$((compared + 1))
        if [[ ! -e $folder/$file || ! -e $other/$file ]]; then
            echo "$run: $file written by one build only"
        elif [[ $file == *.gif ]]; then
            if cmp -s "$folder/$file" "$other/$file" ||
                cmp -s <(gif_frames "$folder/$file") <(gif_frames "$other/$file"); then
                continue
            fi
            echo "$run: $file shows other frames or delays"
        elif ! cmp -s "$folder/$file" "$other/$file"; then
            echo "$run: $file differs"
        else
            continue
        fi
        differences=$((differences + 1))
    done
done
echo "$((${#runs[@]} / 3)) runs in two editions, $compared outputs compared, $differences differ"
((differences == 0))
