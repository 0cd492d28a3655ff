#!/usr/bin/env bash
# Builds the fuzzers in build-fuzz (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each of them for SECONDS (default 20), all at once.
#   scripts/fuzz.sh [SECONDS] [FUZZER...]     fuzzers: line_input format_using tune
# The corpora grow in build-fuzz/fuzz/corpus/; a finding is written as build-fuzz/fuzz/<fuzzer>-*
# (crash-, leak-, timeout- or oom-) and ends the script with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
shift || true
fuzzers=("$@")
[ ${#fuzzers[@]} -gt 0 ] || fuzzers=(line_input format_using tune)

scripts/install-packages.sh test
compiler=""
for version in 19 18 17 16 15; do
    if command -v "clang++-$version" >/dev/null; then
        compiler=clang++-$version
        break
    fi
done
if [ -z "$compiler" ]; then
    echo "fuzz.sh: needs clang 15 or later (clang++-15 ... clang++-19)" >&2
    exit 1
fi

cmake --preset fuzz -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
targets=()
for fuzzer in "${fuzzers[@]}"; do
    targets+=(--target "fuzz_$fuzzer")
done
cmake --build --preset fuzz -j"$(scripts/build-jobs.sh)" "${targets[@]}"

cd build-fuzz/fuzz
pids=()
for fuzzer in "${fuzzers[@]}"; do
    mkdir -p "corpus/$fuzzer"
    "./fuzz_$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$fuzzer-" "corpus/$fuzzer" \
        "../../fuzz/seeds/$fuzzer" >"$fuzzer.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!fuzzers[@]}"; do
    fuzzer=${fuzzers[$i]}
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$fuzzer.log")
        echo "fuzz $fuzzer: ${runs:-?} runs in $seconds s, no finding"
    else
        status=1
        echo "fuzz $fuzzer: FINDING, see build-fuzz/fuzz/$fuzzer.log" >&2
        tail -n 30 "$fuzzer.log" >&2
    fi
done
exit $status
