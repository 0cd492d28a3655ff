#!/usr/bin/env bash
# The size of the render tool's animated GIFs and the memory the tool needs to write them: the
# solar paths view at latitude 50 and tilt 23.5 (the start value) through one full up-and-down
# sweep, at scale 1 and 2, and through ten sweeps, whose memory should be that of one. Then four
# runs held against the GIF optimiser gifsicle: the size of our GIF, the size `gifsicle -O3` makes
# of it, the ratio of the two (1.000: nothing left to gain) and the time the render tool took.
# Last, a corpus of random key scripts (the same 200 every time: visits of every view with keys,
# latitudes and pauses drawn from a fixed seed), each GIF held against what `gifsicle -O3` makes
# of it: how many are more than 0.5 % larger, the worst and the median.
# Usage: bench/gif-size.sh [path/to/solvaren-render [scripts]]
#   (default: build/solvaren-render, 200 scripts)
#
# Measured on 2026-12-23 (RelWithDebInfo build); each run holds the menu and the latitude prompt
# (1.25 s) before the sweeps. The target for one sweep at scale 1 is under 1 MB.
#   run                                   bytes  frames  time (s)  peak (kB)
#   one sweep, scale 1                    99921     229      9.09       5928
#   one sweep, scale 2                   241543     229      9.09       6040
#   ten sweeps, scale 1                  856723    2255     79.65       6032
#
# Measured on 2026-12-25 (RelWithDebInfo build, a busy machine). "before" is the GIF the tool
# wrote when every frame was opaque on one 16-colour table; the targets are no larger than
# gifsicle -O3 makes of that, and a ratio of 0.98 or more (gifsicle finds under 2 % to gain).
#   run                    before  -O3 of before      now  -O3 of now  ratio  render (s) before/now
#   one sweep, scale 1      99921          79696    79153       79696  1.007           0.11 / 0.23
#   one sweep, scale 2     241543         183839   181801      183839  1.011           0.24 / 0.81
#   an hour of the menu   9045613        4936188  4936031     4936188  1.000           4.82 / 4.62
#   the vault, scale 8     614761         354814   338152      354814  1.049           0.43 / 3.05
# The frames are coded several ways and the smallest written; the vault's frames of millions of
# pixels gain most from keeping a full LZW table while it codes better than a fresh one. Peak
# memory is 7.8 MB for one sweep and for ten (the coder's two string tables are 512 kB each).
#
# Measured on 2027-01-04 (Release builds side by side on a shared, busy machine: "before" is the
# build before the writer held its opening back, kept its coded changes and drew short gaps).
#   run                      before       now  -O3 of now  render (s) before/now  peak (kB)
#   one sweep, scale 1        79153     78051       79696           0.22 / 0.33  8056 / 10016
#   one sweep, scale 2       181801    178644      183839           0.64 / 0.87  7992 / 10016
#   an hour of the menu     4936031   4936031     4936188           4.19 / 0.37  7840 / 9752
#   the vault, scale 8       338152    337483      354814           2.55 / 3.12  7960 / 9308
#   an hour of the sweep   30262683  29752213                      85.76 / 5.71  7988 / 9944
# Every frame and delay decodes the same before and after. Without --gif the hour of the sweep
# took 4.12 s before (0.38 s with today's drawing): with it, 1.4 times the run before; the menu's
# hour takes a ninth of its time before. The short runs take longer: their frames are tried with
# gaps drawn, and their opening is counted on two colour tables. The 200 random scripts: before,
# 14 GIFs more than 0.5 % larger than gifsicle -O3 makes them (the worst 3.7 %:
# a43{ENTER}S74{ENTER}{WAIT 3}, whose first frames chose a table that the sweep's colours did not
# fit), all together 0.34 % smaller; now none (the worst 0.11 %), the median and all together
# 1.2 % smaller.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
render=$(realpath "${1:-$here/../build/solvaren-render}")
corpus_size=${2:-200}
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

# Prints: our bytes, gifsicle's bytes of the same GIF, the render tool's seconds.
against_gifsicle() { # keys, then the tool's other options
    local gif=$work/run.gif optimised=$work/optimised.gif keys=$1
    shift
    /usr/bin/time -f %e -o "$work/seconds" "$render" --keys "$keys" "$@" --gif "$gif" >/dev/null
    gifsicle -O3 "$gif" -o "$optimised" 2>/dev/null
    printf '%s %s %s\n' "$(stat -c %s "$gif")" "$(stat -c %s "$optimised")" "$(cat "$work/seconds")"
}

echo
printf '%-32s %10s %13s %7s %11s\n' run bytes "gifsicle -O3" ratio "render (s)"
optimiser_row() { # label keys options...
    local label=$1
    shift
    read -r bytes optimised seconds < <(against_gifsicle "$@")
    printf '%-32s %10s %13s %7s %11s\n' "$label" "$bytes" "$optimised" \
        "$(awk -v a="$optimised" -v b="$bytes" 'BEGIN {printf "%.3f", a / b}')" "$seconds"
}
optimiser_row "one sweep, scale 1" "$lead_in{WAIT $sweep_seconds}" --max-seconds 600
optimiser_row "one sweep, scale 2" "$lead_in{WAIT $sweep_seconds}" --max-seconds 600 --scale 2
optimiser_row "an hour of the menu" "{WAIT 3600}" --max-seconds 3601
optimiser_row "the vault, scale 8" "c50{ENTER}y{ENTER}{WAIT 40}" --scale 8

# An hour with --gif beside the same hour without: the time the GIF costs, and its memory.
echo
printf '%-32s %10s %10s %7s %10s %10s\n' run "gif (s)" "none (s)" ratio "peak (kB)" bytes
hour_row() { # label keys
    local with without
    /usr/bin/time -f '%e %M' -o "$work/with" "$render" --keys "$2" --max-seconds 3600 \
        --gif "$work/hour.gif" >/dev/null 2>&1 || true
    /usr/bin/time -f '%e' -o "$work/without" "$render" --keys "$2" --max-seconds 3600 \
        >/dev/null 2>&1 || true
    # A run stopped by --max-seconds ends with status 3, which time notes on a line before.
    read -r with peak < <(tail -n 1 "$work/with")
    without=$(tail -n 1 "$work/without")
    printf '%-32s %10s %10s %7s %10s %10s\n' "$1" "$with" "$without" \
        "$(awk -v a="$with" -v b="$without" 'BEGIN {printf "%.1f", a / (b > 0 ? b : 0.01)}')" \
        "$peak" "$(stat -c %s "$work/hour.gif")"
}
hour_row "an hour of the solar sweep, 50" "s50{ENTER}{WAIT 3600}"
hour_row "an hour of the menu" "{WAIT 3600}"

# The random scripts: one to three visits, each a view with its keys, the tilt, a pause or the
# exit refused.
random_scripts() { # count seed
    awk -v count="$1" -v seed="$2" '
        function pick(n) { return int(rand() * n) }
        function latitude() { return (pick(4) == 0 ? "-" : "") pick(91) }
        function pause() { return "{WAIT " (pick(3) == 0 ? pick(30) / 10 : pick(12)) "}" }
        function visit(    kind, s, n) {
            kind = pick(6)
            if (kind == 0) {
                s = pick(2) ? "t" : "T"
                for (n = pick(8); n > 0; n--)
                    s = s substr("+-*/", pick(4) + 1, 1) (pick(3) == 0 ? pause() : "")
                return s (pick(2) ? "{SPACE}" pause() "x" pause() "y" : "")
            }
            if (kind == 1) {
                s = (pick(2) ? "c" : "C") latitude() "{ENTER}" (pick(2) ? "y" : "n") "{ENTER}"
                for (n = pick(4); n > 0; n--) s = s pause() (pick(4) == 0 ? "{SPACE}y" : "x")
                return s
            }
            if (kind == 2)
                return (pick(2) ? "s" : "S") latitude() "{ENTER}" pause() (pick(2) ? "x" pause() "x" : "")
            if (kind == 3) return "a" pick(91) "{ENTER}"
            if (kind == 4) return pause()
            return "{SPACE}x"
        }
        BEGIN {
            srand(seed)
            for (i = 0; i < count; i++) {
                s = ""
                for (n = 1 + pick(3); n > 0; n--) s = s visit()
                print s
            }
        }'
}

echo
echo "$corpus_size random scripts against gifsicle -O3 (ours / gifsicle's, per GIF):"
random_scripts "$corpus_size" 2027 >"$work/scripts"
while IFS= read -r keys; do
    "$render" --keys "$keys" --max-seconds 300 --gif "$work/random.gif" >/dev/null 2>&1 || true
    gifsicle -O3 "$work/random.gif" -o "$work/optimised.gif" 2>/dev/null
    printf '%s %s %s\n' "$(stat -c %s "$work/random.gif")" "$(stat -c %s "$work/optimised.gif")" \
        "$keys"
done <"$work/scripts" >"$work/sizes"
awk '{ ratio = $1 / $2; print ratio, $0 }' "$work/sizes" | sort -n | awk '
    { ratio[NR] = $1; if ($1 > 1.005) over++; worst = $1; worst_keys = $0; ours += $2; theirs += $3 }
    END {
        sub(/^[^ ]+ [^ ]+ [^ ]+ /, "", worst_keys)
        printf "  more than 0.5 %% larger: %d of %d\n", over, NR
        printf "  median %.4f, worst %.4f (%s)\n", ratio[int((NR + 1) / 2)], worst, worst_keys
        printf "  all together: %d bytes, gifsicle -O3 %d (%.4f)\n", ours, theirs, ours / theirs
    }'
