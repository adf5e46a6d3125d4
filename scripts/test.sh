#!/bin/sh
# Set up, build and run every test.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check-format.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/web/test.sh
