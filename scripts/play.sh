#!/bin/sh
# Set up, build and start the game: a window when a display is there,
# else a headless run that prints a summary.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/tailhop "$@"
else
    # The bot plays in a throw-away data directory: the player's save stays untouched.
    dir="$(mktemp -d)"
    trap 'rm -rf "$dir"' EXIT
    build/tailhop --headless --autoplay --runs 3 --landings-per-run 20 --seed 1 --data-dir "$dir" "$@"
fi
