#!/bin/sh
# The browser build's test in headless Chromium (tests/web/web-test.mjs).
# Installs what it needs (scripts/web/setup.sh, through scripts/web.sh) and
# fails when it cannot run: the test command never counts a skipped browser
# as a pass.
set -eu
cd "$(dirname "$0")/../.."
scripts/web.sh
(cd tests/web && npm ci --no-audit --no-fund --silent)
node tests/web/web-test.mjs build-web build-web-test
echo "web test: passed (screenshots in build-web-test/)"
