#!/usr/bin/env bash
# Installs the web tests' npm packages (tests/web/package-lock.json) when they are missing or the
# lock file has changed since they were installed: the browser drivers, the accessibility checker
# and ESLint. The drivers use the browsers installed here, never one downloaded by a package.
set -euo pipefail
cd "$(dirname "$0")/../tests/web"

stamp=node_modules/.installed-package-lock.json
if ! cmp -s package-lock.json "$stamp" 2>/dev/null; then
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund
    cp package-lock.json "$stamp"
fi
