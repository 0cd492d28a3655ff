#!/usr/bin/env bash
# The render tool's peak memory over long runs, each beside a run a quarter as long (or with a
# quarter of the items), to show that memory does not grow with the run: a 4-hour run with --wav,
# 5,000 round trips through the menu (SPACE, then a key that returns), 2,000 {SHOT} items, and a
# script of 10 MB of plain keys read with --keys-file. The first three must stay under 20 MB.
# Last, scripts of the longest size a reader takes (16 MiB), of plain keys and of the items that
# cost most for their length (pauses; a key and a Ctrl+Break in turn): these must stay under 64 MB,
# and a script a byte longer is refused at once.
# Usage: bench/render-memory.sh [path/to/solvaren-render]   (default: build/solvaren-render)
#
# Measured on 2026-12-23 (RelWithDebInfo build; the WAV of 4 hours is 1.27 GB):
#   run                                 peak (kB)  time (s)
#   1 hour with --wav                        5108      0.92
#   4 hours with --wav                       5128      3.60
#   1,250 menu round trips                   4780      0.38
#   5,000 menu round trips                   4748      1.51
#   500 shots                                5304      2.38
#   2,000 shots                              5424      9.59
#   2.5 MB of plain keys                     8672      0.22
#   10 MB of plain keys                     23448      0.60
# A script costs its text while it is read and about a byte a key once parsed.
# Measured on 2027-01-04, the 16 MiB scripts (the same build; the starting commit's, which took
# 256 MiB, beside it):
#   run                                 peak (kB)  before (kB)
#   16 MiB of plain keys                    36496        36400
#   16 MiB of {WAIT 1}                      52876        70844
#   16 MiB of a{BREAK}                      87656       122012  (over the 64 MB target)
#   16 MiB and a byte (refused)             21144   (taken, not refused)
# Each item costs 16 bytes once parsed, and the text is held while it is parsed: a script of the
# densest items (a key and a Ctrl+Break in turn, 4 bytes an item) still passes 64 MB.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
render=$(realpath "${1:-$here/../build/solvaren-render}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
target_kb=20480
script_target_kb=65536
missed=0

# Writes TEXT repeated COUNT times to FILE.
repeat() { # file count text
    python3 -c 'import sys; sys.stdout.write(sys.argv[2] * int(sys.argv[1]))' "$2" "$3" >"$1"
}
shots() { # file count
    python3 -c 'import sys; sys.stdout.write("".join("{SHOT s%d}" % i for i in range(int(sys.argv[1]))))' \
        "$2" >"$1"
}

printf '%-34s %10s %9s\n' run "peak (kB)" "time (s)"
# Runs the tool in the work folder and prints its peak resident memory and time; a run with a
# target that passes 20 MB is marked.
row() { # label target|- tool arguments...
    local label=$1 target=$2
    shift 2
    (cd "$work/run" && /usr/bin/time -f '%M %e' -o "$work/measured" "$render" "$@" \
        >/dev/null 2>"$work/errors") || [[ $? -eq 3 ]] || { cat "$work/errors" >&2; exit 1; }
    read -r peak seconds < <(tail -n 1 "$work/measured")
    local note=""
    if [[ $target == target ]] && ((peak > target_kb)); then
        note="  over the 20 MB target"
        missed=1
    elif [[ $target == script ]] && ((peak > script_target_kb)); then
        note="  over the 64 MB target"
        missed=1
    fi
    printf '%-34s %10s %9s%s\n' "$label" "$peak" "$seconds" "$note"
    rm -rf "$work/run" && mkdir "$work/run"
}
mkdir "$work/run"

row "1 hour with --wav" target --keys "{WAIT 3600}a" --max-seconds 20000 --wav sound.wav
row "4 hours with --wav" target --keys "{WAIT 14400}a" --max-seconds 20000 --wav sound.wav
repeat "$work/trips-1250" 1250 " x"
repeat "$work/trips-5000" 5000 " x"
row "1,250 menu round trips" target --keys-file "$work/trips-1250" --max-seconds 1000000
row "5,000 menu round trips" target --keys-file "$work/trips-5000" --max-seconds 1000000
shots "$work/shots-500" 500
shots "$work/shots-2000" 2000
row "500 shots" target --keys-file "$work/shots-500"
row "2,000 shots" target --keys-file "$work/shots-2000"
repeat "$work/keys-2.5" 2500000 x
repeat "$work/keys-10" 10000000 x
# The menu takes a key each half second: the runs stop after a minute of program time.
row "2.5 MB of plain keys" - --keys-file "$work/keys-2.5" --max-seconds 60
row "10 MB of plain keys" - --keys-file "$work/keys-10" --max-seconds 60
longest=$((16 << 20))
repeat "$work/keys-16" "$longest" x
repeat "$work/waits-16" $((longest / 8)) "{WAIT 1}"
repeat "$work/breaks-16" $((longest / 8)) "a{BREAK}"
row "16 MiB of plain keys" script --keys-file "$work/keys-16" --max-seconds 60
row "16 MiB of {WAIT 1}" script --keys-file "$work/waits-16" --max-seconds 60
row "16 MiB of a{BREAK}" script --keys-file "$work/breaks-16" --max-seconds 60
printf x >>"$work/keys-16"
/usr/bin/time -f '%M %e' -o "$work/measured" "$render" --keys-file "$work/keys-16" \
    >/dev/null 2>&1 && { echo "a script past 16 MiB was taken" >&2; exit 1; }
read -r peak seconds < <(tail -n 1 "$work/measured")
printf '%-34s %10s %9s\n' "16 MiB and a byte (refused)" "$peak" "$seconds"
exit $missed
