# Sourced by the web scripts: Debian's emscripten needs its node modules on
# NODE_PATH, and node's built-in fetch confuses its JS optimiser passes.
export NODE_PATH=/usr/share/nodejs
export NODE_OPTIONS="${NODE_OPTIONS:-} --no-experimental-fetch"
