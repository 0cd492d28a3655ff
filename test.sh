#!/usr/bin/env bash
# Installs what is missing, builds Solvardo and runs every test: the suite in a normal build, the
# web edition in a headless browser, the fuzzers for a short budget, valgrind over every screen,
# and last the suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh test
jobs=$(nproc)

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"

# The web edition in a real browser, compared with the render tool's pictures.
scripts/test-web.sh build-test

# Fuzzing for a short fixed budget, and valgrind over every screen of both editions.
scripts/fuzz.sh 20
scripts/valgrind.sh build-test

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSOLVARDO_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
