#!/usr/bin/env bash
# Installs what is missing, builds Solvardo and starts it: ./run.sh for the English edition,
# ./run.sh nl (de, fr) for the Dutch (German, French) one: any edition of text/editions.cmake.
set -euo pipefail
cd "$(dirname "$0")"

edition=${1:-en}
mapfile -t editions < <(sed -n 's/^    "\([a-z]*\) .*/\1/p' text/editions.cmake)
if [[ ! " ${editions[*]} " == *" $edition "* ]]; then
    echo "usage: ./run.sh [$(IFS='|'; echo "${editions[*]}")]" >&2
    exit 2
fi
program=solvar$edition

scripts/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
exec "build/$program"
