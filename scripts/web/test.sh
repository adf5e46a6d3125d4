#!/bin/sh
# The browser build's test in headless Chromium (tests/web/web-test.mjs),
# when the toolchain is there; says plainly when it is not and skips.
set -eu
cd "$(dirname "$0")/../.."
for tool in emcc chromium node npm; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "web test: SKIPPED: $tool is not installed (scripts/web.sh and the chromium package provide it)"
        exit 0
    fi
done
scripts/web.sh
(cd tests/web && npm ci --no-audit --no-fund --silent)
node tests/web/web-test.mjs build-web build-web-test
echo "web test: passed (screenshots in build-web-test/)"
