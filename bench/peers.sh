#!/bin/sh
# Start-up, window-frame cost and peak memory of the game against the same
# small scene written for two other engines (LÖVE 11, Godot 3), interleaved
# round by round under one X server, and the headless figures of the game.
#
#   bench/peers.sh [--game BINARY] [--peers DIR] [--rounds N] [--frames N]
#                  [--window-flags "FLAGS"]
#
# DIR holds love/ and godot/, each with a run.sh that honours PEER_FRAMES
# (quit after that many frames). It is copied to a temporary directory first
# (Godot writes next to its project). Every process is measured whole with
# GNU time: wall seconds, CPU seconds of all threads (user + system) and
# peak RSS. Medians over the rounds are printed, then tailhop / the lighter
# peer (the one with less CPU for the frames). Needs Xvfb, GNU time, love
# and godot3; a missing peer is skipped. --window-flags adds flags to the
# game's window run (e.g. "--max-fps 0": uncapped like the peers' scenes).
#
# Then the game's own moving frames beside LÖVE drawing exactly them:
# bench/window-frames.sh --replay (the menu at rest and a run, each round
# the game's frames and then LÖVE's replay of their draw calls with the
# same PNGs, bench/peers/love-replay), when love is installed.
set -eu

game=build/tailhop
here=$(cd "$(dirname "$0")" && pwd)
peers=""
rounds=5
frames=600
window_flags=""
while [ $# -gt 0 ]; do
    case "$1" in
    --game) game=$2; shift 2 ;;
    --peers) peers=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --window-flags) window_flags=$2; shift 2 ;;
    *) echo "usage: $0 [--game BINARY] [--peers DIR] [--rounds N] [--frames N] [--window-flags FLAGS]" >&2; exit 2 ;;
    esac
done
[ -n "$peers" ] || { echo "--peers DIR is required" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp -r "$peers" "$work/peers"

display=:$((90 + $$ % 9))
Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY="$display"
export SDL_AUDIODRIVER=dummy

# measure NAME COMMAND...: appends "NAME wall cpu rss_mib" to results.
measure() {
    name=$1
    shift
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >/dev/null 2>&1 || true
    # A failing command adds a first line saying so; the figures are the last.
    read -r wall user sys rss <<EOF
$(tail -n 1 "$work/time")
EOF
    echo "$name $wall $(echo "$user + $sys" | bc) $(echo "scale=1; $rss / 1024" | bc)" >>"$work/results"
}

game_run() {
    name=$1
    shift
    data=$(mktemp -d "$work/data.XXXXXX")
    measure "$name" "$game" --data-dir "$data" "$@"
}

# menu_run NAME FLAGS...: launch to the first screen shown and taking taps, as
# the game prints it (the whole process would add its shutdown), fresh data.
menu_run() {
    name=$1
    shift
    data=$(mktemp -d "$work/data.XXXXXX")
    ms=$("$game" --data-dir "$data" --quit-when-menu-ready "$@" 2>/dev/null |
        sed -n 's/^Menu shown and taking taps after \([0-9]*\) ms.*/\1/p')
    [ -z "$ms" ] || echo "$name $(echo "scale=3; $ms / 1000" | bc) 0 0" >>"$work/results"
}
# The game's runs keep their sound bank here; the first run makes it.
export XDG_CACHE_HOME="$work/cache"
menu_run first_launch --headless

i=0
while [ "$i" -lt "$rounds" ]; do
    i=$((i + 1))
    game_run tailhop_first --frames 1
    # shellcheck disable=SC2086 # the flags are words
    game_run tailhop_window --frames "$frames" $window_flags
    [ -x "$work/peers/love/run.sh" ] && command -v love >/dev/null &&
        PEER_FRAMES=1 measure love_first "$work/peers/love/run.sh" &&
        PEER_FRAMES=$frames measure love_window "$work/peers/love/run.sh"
    [ -x "$work/peers/godot/run.sh" ] && command -v godot3 >/dev/null &&
        PEER_FRAMES=1 measure godot_first "$work/peers/godot/run.sh" &&
        PEER_FRAMES=$frames measure godot_window "$work/peers/godot/run.sh"
    game_run headless_autoplay --headless --autoplay --runs 10 --seed 1
    game_run headless_menu --headless --frames 1
    menu_run menu_window
    menu_run menu_headless --headless
done

# median NAME FIELD (2 wall, 3 cpu, 4 rss)
median() {
    awk -v n="$1" -v f="$2" '$1 == n { print $f }' "$work/results" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

echo "medians of $rounds interleaved rounds ($frames window frames)"
printf '%-18s %8s %8s %8s\n' run wall_s cpu_s rss_mib
for n in tailhop_first love_first godot_first tailhop_window love_window godot_window \
    headless_menu headless_autoplay; do
    w=$(median "$n" 2)
    [ -n "$w" ] && printf '%-18s %8s %8s %8s\n' "$n" "$w" "$(median "$n" 3)" "$(median "$n" 4)"
done

lighter=love
lc=$(median love_window 3)
gc=$(median godot_window 3)
if [ -z "$lc" ] || { [ -n "$gc" ] && [ "$(echo "$gc < $lc" | bc)" = 1 ]; }; then lighter=godot; fi
if [ -n "$(median ${lighter}_window 3)" ]; then
    echo "ratios tailhop / $lighter:"
    echo "  start, first frame, quit, wall: $(echo "scale=2; $(median tailhop_first 2) / $(median ${lighter}_first 2)" | bc)"
    echo "  $frames window frames, CPU:     $(echo "scale=2; $(median tailhop_window 3) / $(median ${lighter}_window 3)" | bc)"
    echo "  peak RSS in a window:          $(echo "scale=2; $(median tailhop_window 4) / $(median ${lighter}_window 4)" | bc)"
fi
echo "launch to the menu shown and taking taps, s: window $(median menu_window 2), headless $(median menu_headless 2)"
# The bot's runs: game seconds (frames at 1/60 s) per wall second, whole process.
frames_played=$("$game" --headless --autoplay --runs 10 --seed 1 --data-dir "$(mktemp -d "$work/data.XXXXXX")" 2>/dev/null |
    sed -n 's/.*"frames":\([0-9]*\).*/\1/p')
aw=$(median headless_autoplay 2)
[ -n "$frames_played" ] && echo "headless autoplay: $frames_played frames in $aw s wall: $(echo "scale=0; $frames_played / 60 / $aw" | bc) game s per wall s"
if command -v love >/dev/null; then
    echo "the game's window frames and LÖVE drawing the same calls:"
    # Its own X server; the game's sound bank is made again in its rounds.
    (unset DISPLAY && "$here/window-frames.sh" --game "$game" --rounds "$rounds" --replay) ||
        echo "  (bench/window-frames.sh --replay failed)"
fi
