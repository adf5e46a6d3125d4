#!/bin/sh
# The browser build's budgets, measured on build-web/ (scripts/web.sh first):
# bytes over the wire for a first visit (each file gzip -9, as a static host
# serves them compressed), then the first interactive menu and the frame
# pacing in headless Chromium (tests/web/web-test.mjs).
set -eu
cd "$(dirname "$0")/../.."
[ -f build-web/index.html ] || { echo "budget: no build-web/ (run scripts/web.sh)" >&2; exit 1; }
total=0
for f in build-web/*; do
    gz=$(gzip -9c "$f" | wc -c)
    total=$((total + gz))
    printf '%-28s %9d bytes, %9d gzip\n' "$(basename "$f")" "$(wc -c <"$f")" "$gz"
done
printf 'first visit over the wire: %d bytes gzip (budget 3000000)\n' "$total"
(cd tests/web && [ -d node_modules ] || npm ci --no-audit --no-fund --silent)
node tests/web/web-test.mjs build-web build-web-test
[ "$total" -le 3000000 ]
