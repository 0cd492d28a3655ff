#!/usr/bin/env bash
# Installs what is missing, builds Solvardo and starts it: ./run.sh for the English edition,
# ./run.sh nl for the Dutch one.
set -euo pipefail
cd "$(dirname "$0")"

case "${1:-en}" in
    en) program=solvaren ;;
    nl) program=solvarnl ;;
    *) echo "usage: ./run.sh [en|nl]" >&2; exit 2 ;;
esac

scripts/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
exec "build/$program"
