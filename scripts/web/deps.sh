#!/bin/sh
# Builds the libraries of the web build (SDL2, FreeType, SDL2_ttf, Box2D,
# SQLite) for WebAssembly from Debian's own source packages, since
# emscripten's downloadable ports cannot be fetched here. Each library is
# installed into a prefix in the user's cache, named after its source
# version, so a second build reuses it:
#   ${XDG_CACHE_HOME:-~/.cache}/tailhop-web/<package>-<version>/
# $TAILHOP_WEB_DEPS names another folder for them (the test command keeps
# them there while every other cache of a run starts empty).
# Prints the prefixes, one a line, for CMAKE_PREFIX_PATH.
set -eu
. "$(dirname "$0")/env.sh"

cache=${TAILHOP_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/tailhop-web}
mkdir -p "$cache"
jobs=$(nproc)

# The version apt would give for a source package.
version_of() {
    apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1
}

# Unpacks the source package into a scratch directory; echoes its path.
fetch() {
    work=$(mktemp -d "$cache/src-$1-XXXXXX")
    (cd "$work" && apt-get source -qq "$1" >/dev/null 2>&1) || {
        echo "web deps: apt-get source $1 failed (are deb-src entries set up? scripts/web/setup.sh)" >&2
        rm -rf "$work"
        exit 1
    }
    find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# build PACKAGE CMAKE-ARGS...: configure, build and install one CMake project.
cmake_build() {
    pkg=$1
    shift
    ver=$(version_of "$pkg")
    [ -n "$ver" ] || { echo "web deps: no source package $pkg" >&2; exit 1; }
    prefix="$cache/$pkg-$ver"
    if [ ! -f "$prefix/.done" ]; then
        src=$(fetch "$pkg")
        rm -rf "$prefix"
        emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$src.log" 2>&1 ||
            { echo "web deps: configuring $pkg failed, see $src.log" >&2; exit 1; }
        cmake --build "$src/build-web" -j"$jobs" >>"$src.log" 2>&1 ||
            { echo "web deps: building $pkg failed, see $src.log" >&2; exit 1; }
        cmake --install "$src/build-web" >>"$src.log" 2>&1
        rm -rf "$(dirname "$src")" "$src.log"
        touch "$prefix/.done"
    fi
    echo "$prefix"
}

sdl=$(cmake_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF)
ft=$(cmake_build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON)
ttf=$(cmake_build libsdl2-ttf -DSDL2_DIR="$sdl/lib/cmake/SDL2" \
    -DFREETYPE_LIBRARY="$ft/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$ft/include/freetype2" \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF)
box2d=$(cmake_build box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF)

# SQLite's source package builds its one-file amalgamation with tclsh; the
# web has no threads and no extension loading.
ver=$(version_of sqlite3)
sqlite="$cache/sqlite3-$ver"
if [ ! -f "$sqlite/.done" ]; then
    src=$(fetch sqlite3)
    mkdir -p "$src/build-web" "$sqlite/include" "$sqlite/lib"
    (cd "$src/build-web" && ../configure --disable-tcl >/dev/null 2>&1 && make sqlite3.c >/dev/null 2>&1) ||
        { echo "web deps: making the SQLite amalgamation failed" >&2; exit 1; }
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
        -c "$src/build-web/sqlite3.c" -o "$src/build-web/sqlite3.o"
    emar rcs "$sqlite/lib/libsqlite3.a" "$src/build-web/sqlite3.o"
    cp "$src/build-web/sqlite3.h" "$sqlite/include/"
    rm -rf "$(dirname "$src")"
    touch "$sqlite/.done"
fi

# Header-only libraries come from the host's packages as they are.
headers="$cache/headers"
if [ ! -f "$headers/.done" ]; then
    mkdir -p "$headers/include"
    cp -r /usr/include/nlohmann /usr/include/stb "$headers/include/"
    touch "$headers/.done"
fi
for prefix in "$sdl" "$ft" "$ttf" "$box2d" "$sqlite" "$headers"; do echo "$prefix"; done
