#!/bin/bash
# CPU a window frame costs (all threads of the game's process, the GL
# driver's included) on the menu and in a run with a flight and the pans
# around it, played by X mouse events under Xvfb like the window tests.
# bench/peers.sh measures the first screen of a fresh installation; this
# measures the screens that move.
#
#   bench/window-frames.sh [--game BINARY] [--rounds N] [--window-flags "FLAGS"]
#
# Each round: a player past the tutorial and the consent question; 300
# frames of the menu at rest; then Play, the pan into the run, one
# slingshot drag that lands (seed 1, as in the window test), the pan to the
# next pole and one second more. Prints the medians over the rounds in
# milliseconds of CPU a frame. Frames equal to the one shown are neither
# drawn nor presented, so an uncapped run (--window-flags "--max-fps 0")
# mostly measures frames that show nothing new.
set -u
bin=build/tailhop
rounds=3
window_flags=""
while [ $# -gt 0 ]; do
    case "$1" in
    --game) bin=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --window-flags) window_flags=$2; shift 2 ;;
    *) echo "usage: $0 [--game BINARY] [--rounds N] [--window-flags FLAGS]" >&2; exit 2 ;;
    esac
done
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/scenarios/window/window-lib.sh
. "$here/../tests/scenarios/window/window-lib.sh"
if [ -z "${TAILHOP_IN_XVFB:-}" ]; then
    for tool in xvfb-run xdotool import sqlite3 bc; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed" >&2; exit 77; }
    done
    export TAILHOP_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 720x1280x24" "$0" --game "$bin" --rounds "$rounds" \
        --window-flags "$window_flags"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# window-lib's waits watch the process $game.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
# ms_per_frame TICKS_BEFORE TICKS_AFTER FRAMES
ms_per_frame() { echo "scale=2; ($2 - $1) * 1000 / $(getconf CLK_TCK) / $3" | bc; }

round() {
    out="$work/round$1"
    data="$out/data"
    state="$out/state.json"
    mkdir -p "$out" && mkdir -m 700 "$data"
    sqlite3 "$data/prefs.sqlite" \
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value);
         INSERT INTO prefs VALUES('ShowTutorial','int',0),('tut_next','int',0),
             ('ASKED_FOR_AD_CONSENT','int',1),('AD_CONSENT_OBTAINED','int',1);"
    # shellcheck disable=SC2086 # the flags are words
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$out/cache" "$bin" --seed 1 \
        --data-dir "$data" --state-file "$state" $window_flags >"$out/stdout.txt" 2>&1 &
    game=$!
    window=""
    wait_until "the tailhop window" window_found
    wait_until "the state file" test -s "$state"
    wait_for activePanel Main_menu_panel
    wait_game 1.0 # the menu slides in
    local c0 f0 c1 f1
    c0=$(cpu_ticks) f0=$(st frame)
    wait_frames 300
    c1=$(cpu_ticks) f1=$(st frame)
    echo "menu $(ms_per_frame "$c0" "$c1" $((f1 - f0)))" >>"$work/results"
    click 360 715
    c0=$(cpu_ticks) f0=$(st frame)
    wait_for state Running
    wait_ready_to_jump
    drag 300 680 12 -15
    wait_landed 1
    wait_game 1.0
    c1=$(cpu_ticks) f1=$(st frame)
    echo "run $(ms_per_frame "$c0" "$c1" $((f1 - f0)))" >>"$work/results"
    stop_game
}

i=0
while [ "$i" -lt "$rounds" ]; do
    i=$((i + 1))
    round "$i"
done
median() {
    awk -v n="$1" '$1 == n { print $2 }' "$work/results" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
echo "medians of $rounds rounds, ms of CPU a window frame (all threads):"
echo "  menu at rest (300 frames):              $(median menu)"
echo "  a run: pan in, a flight, the next pole: $(median run)"
