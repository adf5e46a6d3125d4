#!/bin/sh
# Fails when the committed art differs from what tools/art generates: the
# SVGs and the sprite manifest are outputs, edited through the generator.
set -eu
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 tools/art/generate.py --out "$out" >/dev/null
if ! diff -r -x README.md assets/art "$out" >"$out.diff" 2>&1; then
    echo "check-art: assets/art differs from what tools/art/generate.py writes:" >&2
    head -n 40 "$out.diff" >&2
    rm -f "$out.diff"
    exit 1
fi
rm -f "$out.diff"
