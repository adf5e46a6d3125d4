#!/bin/sh
# Fails when a tracked C++ source differs from what clang-format makes of it.
set -eu
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
    echo "check-format: clang-format not installed" >&2
    exit 1
fi
files=$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
    'fuzz/*.cpp' 'fuzz/*.h')
# shellcheck disable=SC2086
clang-format --dry-run --Werror $files
