#!/bin/sh
# Whether a paced frame costs more CPU than an uncapped one without the game:
# bench/paced-draw.c (one full-screen texture a frame through an SDL renderer,
# paced by sleeping as the game paces) at 60 Hz and uncapped, interleaved
# round by round under Xvfb. Set LP_NUM_THREADS=0 to draw on the calling
# thread only (llvmpipe).
#
#   bench/paced-draw.sh [--rounds N] [--frames N]
set -eu
rounds=3
frames=600
while [ $# -gt 0 ]; do
    case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    *) echo "usage: $0 [--rounds N] [--frames N]" >&2; exit 2 ;;
    esac
done
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck disable=SC2046 # sdl2-config gives words
cc -O2 -Wall -o "$work/paced-draw" "$here/paced-draw.c" $(sdl2-config --cflags --libs)
display=:$((70 + $$ % 9))
Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
i=0
while [ "$i" -lt "$rounds" ]; do
    i=$((i + 1))
    for fps in 60 0; do DISPLAY=$display "$work/paced-draw" "$fps" "$frames"; done
done
