#!/usr/bin/env bash
# Prints how many jobs the scripts' builds and runs take at once: one a processor, at most 8.
# Usage: jobs=$(scripts/build-jobs.sh)
set -euo pipefail
processors=$(nproc)
echo $((processors < 8 ? processors : 8))
