#!/bin/sh
# Set up, build and run every test; then the same suite under AddressSanitizer
# and UBSan, and a short run of each fuzz target.
#   scripts/test.sh               all of it (what CI runs)
#   scripts/test.sh --fuzz-long   with ten minutes of each fuzz target
set -eu
cd "$(dirname "$0")/.."
fuzz="--seconds 15"
if [ "${1:-}" = "--fuzz-long" ]; then
    fuzz="--long"
fi
# The web libraries take long to build and depend on nothing a test leaves:
# they stay in the user's cache between runs (a fresh machine builds them).
TAILHOP_WEB_DEPS="${TAILHOP_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/tailhop-web}"
export TAILHOP_WEB_DEPS
# Every run has empty temp, cache, data and config folders of its own, so
# nothing an earlier run, an earlier build or another program left on the
# machine can make a test pass or fail. Removed after a pass; kept, and
# named, after a failure.
run=$(mktemp -d "${TMPDIR:-/tmp}/tailhop-test-run.XXXXXX")
mkdir "$run/tmp" "$run/cache" "$run/data" "$run/config"
export TMPDIR="$run/tmp" XDG_CACHE_HOME="$run/cache" XDG_DATA_HOME="$run/data" \
    XDG_CONFIG_HOME="$run/config"
finish() {
    if [ "$1" = 0 ]; then
        rm -rf "$run"
    else
        echo "test: failed; this run's temp and XDG folders are kept in $run" >&2
    fi
}
trap 'finish $?' EXIT
# Runs one step and says how long it took: CI's log shows where the time goes.
step() {
    started=$(date +%s)
    "$@"
    echo "test: $* took $(($(date +%s) - started)) s"
}
step scripts/setup.sh
scripts/check-format.sh
scripts/check-art.sh
scripts/check-needs.sh
scripts/check-layers.py
scripts/check-handles.py
if [ "${TAILHOP_CI:-0}" = 1 ]; then
    # CI reads no debug info, and writing it is a third of the compile time on
    # two cores; the code is the same -O2 build.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG"
else
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
step cmake --build build -j"$(nproc)"
# The real-window tests wait on the game, but the X server's own events come
# when it sends them: they run after the rest, not beside a machine full of
# other tests.
step ctest --test-dir build --output-on-failure -j"$(nproc)" -E "Window"
step ctest --test-dir build --output-on-failure -R "Window"
step scripts/web/test.sh
step scripts/test-sanitizers.sh
# shellcheck disable=SC2086
step scripts/fuzz.sh $fuzz
