#!/usr/bin/env bash
# The C++ sources are as clang-format 16 lays them out with the project's .clang-format (braces
# around every body among its rules). Skipped (77) when clang-format-16 is not installed: another
# release lays some lines out differently.
#   format_check.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: format_check.sh SOURCE_DIR}
command -v clang-format-16 >/dev/null || { echo "format check skipped: no clang-format-16"; exit 77; }
cd "$source_dir"
mapfile -d '' sources < <(find services text views shell platform tools tests fuzz bench \
    -path tests/web/node_modules -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ ${#sources[@]} -gt 0 ] || { echo "format check: no sources found in $source_dir" >&2; exit 1; }
if ! clang-format-16 --dry-run --Werror "${sources[@]}"; then
    echo "format check: run clang-format-16 -i on the files named above" >&2
    exit 1
fi
echo "format check: ${#sources[@]} files as clang-format-16 lays them out"
