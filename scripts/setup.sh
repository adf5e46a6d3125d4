#!/bin/sh
# Installs the Debian packages the build, the tests, the window tests and the
# fuzz targets (clang with libFuzzer and the sanitizer runtimes) need.
# Does nothing when every package is already there.
set -eu
PACKAGES="build-essential cmake pkg-config git libsdl2-dev libsdl2-ttf-dev libbox2d-dev \
libsqlite3-dev libstb-dev nlohmann-json3-dev librsvg2-bin fonts-quicksand fonts-dejavu-core \
libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool openbox x11-utils imagemagick sqlite3 sox clang-format \
groff-base appstream desktop-file-utils clang libclang-rt-14-dev python3"
missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
if [ -z "$missing" ]; then
    exit 0
fi
echo "setup: installing$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
