#!/bin/sh
# What the web build and its test need beyond scripts/setup.sh: emscripten,
# tcl (SQLite makes its one-file source with it), pngquant, the source-package
# entries that `apt-get source` reads, chromium and npm. Does nothing when all
# is there.
set -eu
cd "$(dirname "$0")/../.."
scripts/setup.sh
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
missing=""
for p in emscripten tcl pngquant dpkg-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# The web test's browser and its driver's package manager, by command: a
# node from elsewhere may bring its own npm.
command -v chromium >/dev/null 2>&1 || missing="$missing chromium"
command -v npm >/dev/null 2>&1 || missing="$missing npm"
src_list=/etc/apt/sources.list.d/tailhop-src.sources
need_update=""
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    # The same archive as the binary packages, for sources.
    uris=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
    suite=$(sed -n 's/^Suites: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
    [ -n "$uris" ] || { echo "web setup: no Debian archive found to add deb-src entries for" >&2; exit 1; }
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$uris" "$suite" | $SUDO tee "$src_list" >/dev/null
    need_update=1
fi
if [ -n "$missing" ] || [ -n "$need_update" ]; then
    echo "web setup: installing${missing:- source entries}"
    $SUDO apt-get update -qq
    [ -z "$missing" ] || DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
fi
