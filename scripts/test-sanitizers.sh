#!/bin/sh
# Builds the game and a set of its test executables with AddressSanitizer and
# UBSan in build-asan and runs their tests: a memory error, undefined
# behaviour or a leak fails the test that meets it.
#   scripts/test-sanitizers.sh              the CI set below
#   scripts/test-sanitizers.sh --all        every test executable
#   scripts/test-sanitizers.sh -R REGEX     within the set, only matching tests
# The CI set: what reads outside input (saves, scripts, texts, dates, the
# command line), the engine's core, input and UI, the outside clients, the
# game core, the mixer (its sources outlive their object), and the whole game
# in test_scenarios (its monkey seeds too).
# To put more under the sanitizers, add the executable's name here; to run
# one test's cases, give -R with its name.
set -eu
cd "$(dirname "$0")/.."
SET="test_engine_prefs test_engine_core test_engine_input test_engine_ui test_engine_i18n \
test_engine_app test_platform_ads test_platform_analytics test_platform_clock \
test_platform_games test_game_core test_game_audio test_fuzz_replay test_scenarios"
if [ "${1:-}" = "--all" ]; then
    shift
    SET="all"
fi
art=""
if [ -d build/assets/art/2x ]; then
    # The plain build rasterised the same art already: share it.
    art="-DTAILHOP_ART=OFF"
    mkdir -p build-asan/assets
    [ -e build-asan/assets/art ] || ln -s "$(pwd)/build/assets/art" build-asan/assets/art
fi
jobs="${TAILHOP_JOBS:-$(nproc)}"
# -O1 is the sanitizers' usual level: quick to build, still fast to run.
# shellcheck disable=SC2086
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g0" \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -g0" -DTAILHOP_SANITIZE=ON -DTAILHOP_BENCH=OFF $art >/dev/null
targets=""
labels=""
for t in $SET; do
    # Only executables this checkout has (a new one appears after its merge).
    if [ -d "build-asan/CMakeFiles/$t.dir" ]; then
        targets="$targets --target $t"
        labels="$labels|$t"
    fi
done
if [ "$SET" = "all" ]; then
    targets="--target all"
    labels="|.*"
fi
# shellcheck disable=SC2086
cmake --build build-asan -j"$jobs" --target tailhop $targets
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
select="^(${labels#|})\$"
# The built-binary and installed-package checks are about the shipped
# (plain) build: sanitizers write source names into their binary, and this
# build makes only the targets it tests, not the package's pages. Real
# windows load X and GL drivers whose own leaks no suppression can name:
# those tests run without leak checks.
ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$jobs" -L "$select" \
    -E "BuiltBinary|InstalledGame|Window" "$@"
ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -L "$select" -R "Window" "$@"
