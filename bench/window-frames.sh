#!/bin/bash
# CPU a window frame costs (all threads of the game's process, the GL
# driver's included) on the menu and in a run with a flight and the pans
# around it, played by X mouse events under Xvfb like the window tests.
# bench/peers.sh measures the first screen of a fresh installation; this
# measures the screens that move.
#
#   bench/window-frames.sh [--game BINARY] [--rounds N] [--window-flags "FLAGS"]
#                          [--replay] [--replay-fps N]
#
# Each round: a player past the tutorial and the consent question; 300
# frames of the menu at rest; then Play, the pan into the run, one
# slingshot drag that lands (seed 1, as in the window test), the pan to the
# next pole and one second more. Prints the medians over the rounds in
# milliseconds of CPU a frame. Frames equal to the one shown are neither
# drawn nor presented, so an uncapped run (--window-flags "--max-fps 0")
# mostly measures frames that show nothing new.
#
# --replay: the game also writes its draw calls (--dump-draws), and after
# each round bench/peers/love-replay draws the same frames of the menu and
# of the run with the same PNGs in LÖVE, paced to --replay-fps (default 60,
# the game's pace; 0 uncapped), in the same X server: the game's frames
# set beside a peer drawing exactly what they draw. Prints LÖVE's ms a
# frame and tailhop / LÖVE. Needs love.
set -u
bin=build/tailhop
rounds=3
window_flags=""
replay=""
replay_fps=60
while [ $# -gt 0 ]; do
    case "$1" in
    --game) bin=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --window-flags) window_flags=$2; shift 2 ;;
    --replay) replay=1; shift ;;
    --replay-fps) replay_fps=$2; shift 2 ;;
    *) echo "usage: $0 [--game BINARY] [--rounds N] [--window-flags FLAGS] [--replay] [--replay-fps N]" >&2; exit 2 ;;
    esac
done
here=$(cd "$(dirname "$0")" && pwd)
if [ -n "$replay" ] && ! command -v love >/dev/null 2>&1; then
    echo "love is not installed" >&2
    exit 77
fi
# shellcheck source=tests/scenarios/window/window-lib.sh
. "$here/../tests/scenarios/window/window-lib.sh"
if [ -z "${TAILHOP_IN_XVFB:-}" ]; then
    for tool in xvfb-run xdotool import sqlite3 bc; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed" >&2; exit 77; }
    done
    export TAILHOP_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 720x1280x24" "$0" --game "$bin" --rounds "$rounds" \
        --window-flags "$window_flags" ${replay:+--replay} --replay-fps "$replay_fps"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# window-lib's waits watch the process $game.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
# ms_per_frame TICKS_BEFORE TICKS_AFTER FRAMES
ms_per_frame() { echo "scale=2; ($2 - $1) * 1000 / $(getconf CLK_TCK) / $3" | bc; }
# The game's totals of the frames it showed: "presented sdlCalls screens".
drawn() { echo "$(st render.presented) $(st render.sdlCalls) $(st render.screens)"; }
# per_shown NAME TOTALS_BEFORE TOTALS_AFTER: SDL calls and screens of pixels
# covered per frame shown, and the share of frames shown.
per_shown() {
    read -r p0 k0 s0 <<<"$2"
    read -r p1 k1 s1 <<<"$3"
    local shown=$((p1 - p0))
    [ "$shown" -gt 0 ] || return 0
    echo "$1_calls $(echo "scale=2; ($k1 - $k0) / $shown" | bc)" >>"$work/results"
    echo "$1_screens $(echo "scale=3; ($s1 - $s0) / $shown" | bc)" >>"$work/results"
    echo "$1_shown $shown" >>"$work/results"
}

# replay NAME FIRST LAST: LÖVE draws frames FIRST..LAST of the round's dump.
replay() {
    local line
    line=$(REPLAY_DUMP="$out/draws.txt" REPLAY_FIRST=$2 REPLAY_LAST=$3 REPLAY_FPS=$replay_fps \
        SDL_AUDIODRIVER=dummy love "$here/peers/love-replay" 2>/dev/null | grep '^replayed')
    read -r _ n _ _ cpu _ <<<"$line"
    [ -n "${n:-}" ] && [ "$n" -gt 0 ] || return 0
    echo "love_$1 $(echo "scale=2; $cpu * 1000 / $n" | bc)" >>"$work/results"
}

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
        --data-dir "$data" --state-file "$state" $window_flags \
        ${replay:+--dump-draws "$out/draws.txt"} >"$out/stdout.txt" 2>&1 &
    game=$!
    window=""
    wait_until "the tailhop window" window_found
    wait_until "the state file" test -s "$state"
    wait_for activePanel Main_menu_panel
    wait_game 1.0 # the menu slides in
    local c0 f0 c1 f1 d0 d1
    c0=$(cpu_ticks) f0=$(st frame) d0=$(drawn)
    wait_frames 300
    c1=$(cpu_ticks) f1=$(st frame) d1=$(drawn)
    echo "menu $(ms_per_frame "$c0" "$c1" $((f1 - f0)))" >>"$work/results"
    echo "menu_frames $((f1 - f0))" >>"$work/results"
    per_shown menu "$d0" "$d1"
    local menu_first=$((f0 + 1)) menu_last=$f1
    click 360 715
    c0=$(cpu_ticks) f0=$(st frame) d0=$(drawn)
    wait_for state Running
    wait_ready_to_jump
    drag 300 680 12 -15
    wait_landed 1
    wait_game 1.0
    c1=$(cpu_ticks) f1=$(st frame) d1=$(drawn)
    echo "run $(ms_per_frame "$c0" "$c1" $((f1 - f0)))" >>"$work/results"
    echo "run_frames $((f1 - f0))" >>"$work/results"
    per_shown run "$d0" "$d1"
    stop_game
    if [ -n "$replay" ]; then
        replay menu "$menu_first" "$menu_last"
        replay run "$((f0 + 1))" "$f1"
    fi
    rm -f "$out"/draws.txt*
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
ratio() { [ -n "$2" ] && echo "scale=2; $1 / $2" | bc; }
echo "medians of $rounds rounds, ms of CPU a window frame (all threads):"
echo "  menu at rest (300 frames):              $(median menu)"
echo "  a run: pan in, a flight, the next pole: $(median run)"
if [ -n "$replay" ]; then
    echo "  LÖVE drawing the same frames (at $replay_fps fps; 0: uncapped):"
    echo "    menu: $(median love_menu) ms, tailhop / LÖVE $(ratio "$(median menu)" "$(median love_menu)")"
    echo "    run:  $(median love_run) ms, tailhop / LÖVE $(ratio "$(median run)" "$(median love_run)")"
fi
# Counted by the game at its SDL calls (older builds without the counters
# print nothing here).
for n in menu run; do
    [ -n "$(median ${n}_calls)" ] || continue
    echo "  $n: $(median ${n}_shown) of $(median ${n}_frames) frames shown; per frame shown" \
        "$(median ${n}_calls) SDL calls, $(median ${n}_screens) screens of pixels covered"
done
