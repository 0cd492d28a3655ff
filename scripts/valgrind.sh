#!/usr/bin/env bash
# Runs both editions' render tools under valgrind through every screen: the menu, T with its keys,
# C through all eight stages (with a declined end and "Redo from start"), S with a sweep, A, the
# exit declined once and then confirmed, writing every output (the pictures enlarged twice). Any
# memory error or leak fails the script.
#   scripts/valgrind.sh [BUILD_DIR]
# BUILD_DIR: a configured build without sanitizers whose render tools are run (built if need be);
# ./test.sh passes its build-test, which spares a build. Without it, the valgrind preset's.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-}
scripts/install-packages.sh test
jobs=$(scripts/build-jobs.sh)
if [ -n "$build" ]; then
    if grep -q '^SOLVARDO_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
        echo "valgrind.sh: $build is a sanitizer build, which valgrind cannot run" >&2
        exit 2
    fi
    cmake --build "$build" -j"$jobs" --target solvaren-render solvarnl-render
else
    build="build-valgrind"
    cmake --preset valgrind >/dev/null
    cmake --build --preset valgrind -j"$jobs"
fi

keys='T+-*/+-{SPACE}ab'
keys+='Cx{ENTER}50{ENTER}y{ENTER}{WAIT 5}{SPACE}n{WAIT 40}ab'
keys+='S50{ENTER}{WAIT 10}x-90{ENTER}{WAIT 5}x100{ENTER}k'
keys+='A95{ENTER}45{ENTER}'
keys+='{SPACE}x{SPACE}{SPACE}'

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
for edition in en nl; do
    if valgrind --leak-check=full --show-leak-kinds=definite,indirect,possible \
        --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=1 --quiet \
        "$build/solvar$edition-render" --keys "$keys" --png "$out/$edition.png" \
        --text "$out/$edition.txt" --wav "$out/$edition.wav" --gif "$out/$edition.gif" \
        --scale 2 --max-seconds 600; then
        echo "valgrind solvar$edition-render: clean"
    else
        echo "valgrind solvar$edition-render: FAILED" >&2
        status=1
    fi
done
exit $status
