#!/usr/bin/env bash
# Installs what is missing, builds Solvardo and runs every test: the suite in a normal build, the
# web edition in a headless browser, the fuzzers for a short budget, valgrind over every screen,
# and last the suite again under AddressSanitizer and UndefinedBehaviorSanitizer. Each stage's
# time is printed at the end.
set -euo pipefail
cd "$(dirname "$0")"

times=()
stage() { # NAME COMMAND...
    local name=$1 started=$SECONDS
    shift
    "$@"
    times+=("$(printf '%-24s %4d s' "$name" $((SECONDS - started)))")
}
trap 'printf "test.sh: %s\n" "${times[@]}"' EXIT

scripts/install-packages.sh test
# The web tests' npm packages: ESLint among them, which the suite's lint test runs.
scripts/install-web-packages.sh
jobs=$(nproc)

# The build folders are named by the presets of CMakePresets.json.
cmake --preset test >/dev/null
stage "build" cmake --build --preset test -j"$jobs"
stage "ctest" ctest --preset test -j"$jobs"

# The web edition in a real browser, compared with the render tool's pictures.
stage "web (three engines)" scripts/test-web.sh build-test

# Fuzzing for a short fixed budget, and valgrind over every screen of both editions.
stage "fuzzers" scripts/fuzz.sh 20
stage "valgrind" scripts/valgrind.sh build-test

cmake --preset sanitize >/dev/null
stage "sanitizer build" cmake --build --preset sanitize -j"$jobs"
stage "sanitizer ctest" ctest --preset sanitize -j"$jobs"
