#!/usr/bin/env bash
# The web page's scripts, the browser tests and the web benches are clean for ESLint, as
# tests/web/eslint.config.mjs configures it: the page's classic scripts with their shared globals,
# the tests and benches as modules. Skipped (77) when Node.js or the tests' packages
# (scripts/install-web-packages.sh) are not installed.
#   eslint_check.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: eslint_check.sh SOURCE_DIR}
cd "$source_dir"
eslint=tests/web/node_modules/.bin/eslint
command -v node >/dev/null || { echo "eslint check skipped: no Node.js"; exit 77; }
[ -x "$eslint" ] || { echo "eslint check skipped: no $eslint (run scripts/install-web-packages.sh)"; exit 77; }
if ! "$eslint" --config tests/web/eslint.config.mjs --max-warnings 0 platform/web/page tests/web \
    bench; then
    echo "eslint check: mend the findings above" >&2
    exit 1
fi
echo "eslint check: the page's scripts, the web tests and benches clean"
