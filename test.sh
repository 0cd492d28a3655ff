#!/usr/bin/env bash
# Installs what is missing, builds Solvardo and runs every test: the suite in a normal build, the
# web edition in a headless browser, the fuzzers for a short budget, valgrind over every screen,
# and last the suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh test
jobs=$(nproc)

# The build folders are named by the presets of CMakePresets.json.
cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs"
ctest --preset test -j"$jobs"

# The web edition in a real browser, compared with the render tool's pictures.
scripts/test-web.sh build-test

# Fuzzing for a short fixed budget, and valgrind over every screen of both editions.
scripts/fuzz.sh 20
scripts/valgrind.sh

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize -j"$jobs"
