#!/usr/bin/env bash
# Leaves every screen running for HOURS of program time (default 24) on the headless backend and
# checks that the heap stays flat and the pictures repeat; the test suite itself soaks one hour.
#   scripts/soak.sh [HOURS]
set -euo pipefail
cd "$(dirname "$0")/.."

hours=${1:-24}
scripts/install-packages.sh test
cmake --preset soak >/dev/null
cmake --build --preset soak -j"$(scripts/build-jobs.sh)"
SOLVARDO_SOAK_HOURS=$hours /usr/bin/time -f "soak of $hours h: %e s, peak memory %M KiB" \
    build-soak/tests/solvardo_tests --gtest_filter='*Soak*'
