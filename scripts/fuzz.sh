#!/bin/sh
# Builds the libFuzzer targets with clang and runs each one from its seeds
# and its kept findings (fuzz/seeds/<target>, fuzz/found/<target>).
#   scripts/fuzz.sh              a short run of each (what CI does)
#   scripts/fuzz.sh --long       ten minutes each
#   scripts/fuzz.sh --seconds N  N seconds each
#   scripts/fuzz.sh TARGET ...   only those targets
# An input that crashes or fails a check is copied into fuzz/found/<target>/,
# which the replay test (test_fuzz_replay) runs with every test run: commit it
# with the fix. The growing corpus stays in the build directory.
set -eu
cd "$(dirname "$0")/.."
seconds=20
targets=""
while [ $# -gt 0 ]; do
    case "$1" in
        --long) seconds=600 ;;
        --seconds) seconds="$2"; shift ;;
        -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
        *) targets="$targets $1" ;;
    esac
    shift
done
if [ -z "$targets" ]; then
    targets=$(ls fuzz/seeds)
fi
build="${TAILHOP_FUZZ_BUILD:-build-fuzz}"
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAILHOP_FUZZ=ON \
    -DTAILHOP_TESTS=OFF -DTAILHOP_BENCH=OFF -DTAILHOP_ART=OFF >/dev/null
for t in $targets; do
    cmake --build "$build" -j"$(nproc)" --target "fuzz_$t"
done
failed=""
for t in $targets; do
    corpus="$build/corpus/$t"
    artifacts=$(mktemp -d)
    mkdir -p "$corpus" "fuzz/found/$t"
    echo "fuzz: $t for ${seconds} s"
    if ! "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$corpus" "fuzz/seeds/$t" "fuzz/found/$t" 2>"$build/fuzz-$t.log"; then
        tail -n 40 "$build/fuzz-$t.log" >&2
        cp "$artifacts"/* "fuzz/found/$t/" 2>/dev/null || true
        failed="$failed $t"
    fi
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$build/fuzz-$t.log" |
        sed "s/^/fuzz: $t /" || true
    rm -rf "$artifacts"
done
if [ -n "$failed" ]; then
    echo "fuzz: findings in$failed, kept in fuzz/found/" >&2
    exit 1
fi
