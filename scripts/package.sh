#!/bin/sh
# Builds the Debian package: build-deb/tailhop_<version>_amd64.deb, with its
# library dependencies computed by dpkg-shlibdeps.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DTAILHOP_TESTS=OFF -DTAILHOP_BENCH=OFF \
    -DTAILHOP_INSTALL_BINDIR=games
cmake --build build-deb -j"$(nproc)"
(cd build-deb && cpack -G DEB)
ls build-deb/*.deb
