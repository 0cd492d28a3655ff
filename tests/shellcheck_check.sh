#!/usr/bin/env bash
# Every shell script of the source tree is clean for shellcheck at warning level, following the
# helpers it sources (-x; a `# shellcheck source=` line names each one by its path from the top of
# the tree). Skipped (77) when shellcheck is not installed.
# Usage: shellcheck_check.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: shellcheck_check.sh SOURCE_DIR}
command -v shellcheck >/dev/null || { echo "shellcheck check skipped: no shellcheck"; exit 77; }
cd "$source_dir"
mapfile -d '' scripts < <(find . -path ./tests/web/node_modules -prune -o -path './build*' -prune \
    -o -path ./.git -prune -o \( -name '*.sh' -o -path ./.ci/run \) -type f -print0 | sort -z)
[ ${#scripts[@]} -gt 0 ] || { echo "shellcheck check: no scripts found in $source_dir" >&2; exit 1; }
if ! shellcheck -x -S warning "${scripts[@]}"; then
    echo "shellcheck check: mend the findings above" >&2
    exit 1
fi
echo "shellcheck check: ${#scripts[@]} scripts clean at warning level"
