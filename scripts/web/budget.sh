#!/bin/sh
# The browser build's budgets, measured on build-web/ (scripts/web.sh first):
# the bytes of a first visit as a host serving the precompressed copies sends
# them (the .br of each file where there is one), for a screen that loads the
# 1x art (a small phone) and one that loads the 2x art (a dense phone, a
# large desktop window), then the first interactive menu, the frame pacing and the served
# bytes measured in headless Chromium (tests/web/web-test.mjs). Fails when
# the 1x visit is over 3 MB.
set -eu
cd "$(dirname "$0")/../.."
[ -f build-web/index.html ] || { echo "budget: no build-web/ (run scripts/web.sh)" >&2; exit 1; }
served() {
    if [ -f "build-web/$1.br" ]; then wc -c <"build-web/$1.br"; else wc -c <"build-web/$1"; fi
}
common="index.html tailhop.js tailhop.wasm tailhop.data sw.js manifest.webmanifest icon-192.png
    icon-512.png icon-maskable-512.png"
small=0
for density in 1x 2x; do
    total=0
    for f in $common art-$density.data; do
        bytes=$(served "$f")
        total=$((total + bytes))
        printf '  %-24s %9d bytes served\n' "$f" "$bytes"
    done
    printf 'first visit with the %s art: %d bytes served\n' "$density" "$total"
    [ "$density" = 1x ] && small=$total
done
(cd tests/web && [ -d node_modules ] || npm ci --no-audit --no-fund --silent)
node tests/web/web-test.mjs build-web build-web-test
[ "$small" -le 3000000 ] || { echo "budget: the 1x first visit is over 3000000 bytes" >&2; exit 1; }
