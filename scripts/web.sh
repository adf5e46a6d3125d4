#!/bin/sh
# Builds the browser version into build-web/ (the page, its script, the wasm,
# the data package, the art packages of both densities, the manifest, the
# icons and the service worker, each with its precompressed .br and .gz):
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve build-web/ on 127.0.0.1:8080
#                             compressed, as a host should (README)
# Installs what it needs (emscripten and friends from Debian's packages, the
# source-package entries for the libraries it builds for the web).
set -eu
cd "$(dirname "$0")/.."
scripts/web/setup.sh
. scripts/web/env.sh

deps=$(scripts/web/deps.sh)
prefixes=$(echo "$deps" | paste -sd ';' -)
sdl=$(echo "$deps" | sed -n 1p)
# emscripten's own SDL2 package file points at its downloadable port: name ours.
emcmake cmake -S . -B build-wasm -DCMAKE_BUILD_TYPE=Release "-DCMAKE_PREFIX_PATH=$prefixes" \
    "-DSDL2_DIR=$sdl/lib/cmake/SDL2" >/dev/null
cmake --build build-wasm -j"$(nproc)"

rm -rf build-web
mkdir -p build-web
cp build-wasm/tailhop.html build-web/index.html
cp build-wasm/tailhop.js build-wasm/tailhop.wasm build-wasm/tailhop.data build-web/
cp build-wasm/art-1x.data build-wasm/art-2x.data build-web/
cp web/manifest.webmanifest build-web/
rsvg-convert --width=192 --height=192 -o build-web/icon-192.png assets/art/ui/app_icon.svg
rsvg-convert --width=512 --height=512 -o build-web/icon-512.png assets/art/ui/app_icon.svg
python3 web/maskable_icon.py assets/art/ui/app_icon.svg build-wasm/icon-maskable.svg
rsvg-convert --width=512 --height=512 -o build-web/icon-maskable-512.png build-wasm/icon-maskable.svg
# The offline cache is named after this build's files, so a new build
# replaces the old copy on the next visit.
key=$(cd build-web && cat index.html tailhop.js tailhop.wasm tailhop.data art-1x.data art-2x.data \
    manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png | sha256sum | cut -c1-16)
sed "s/@TAILHOP_WEB_CACHE_KEY@/$key/" web/sw.js.in >build-web/sw.js
node scripts/web/precompress.mjs build-web
echo "web: build-web/ ready ($(du -sh build-web | cut -f1) with the compressed copies)"

if [ "${1:-}" = "--serve" ]; then
    exec node scripts/web/serve.mjs build-web 8080
fi
