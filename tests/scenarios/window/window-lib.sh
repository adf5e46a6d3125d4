#!/bin/bash
# Shared by the real-window scripts of this folder (sourced, not run): the
# tools check, the X server, the game's start with its state file, and the
# X mouse. Every wait is on the game: its state file (--state-file), its
# frames and its own unscaled time, never a fixed sleep of the wall clock,
# so a loaded machine's late frames only make a run slower. The wall clock
# bounds each wait only so that a broken game fails instead of hanging.
#
#   window_setup SCRIPT_NAME TAILHOP_BINARY OUT_DIR   (from the script's "$@")
#
# Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).

# The longest any one wait may take, in seconds of the wall clock.
WINDOW_WAIT_LIMIT=${WINDOW_WAIT_LIMIT:-90}

window_setup() {
    local name=$1
    binary=${2:?usage: $name TAILHOP_BINARY [OUT_DIR]}
    out=${3:-${name%.sh}}
    for tool in Xvfb xauth xdpyinfo xdotool import sqlite3; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
    # Inside an X server of its own: everything after this runs with DISPLAY set.
    if [ -z "${TAILHOP_IN_XVFB:-}" ]; then
        export TAILHOP_IN_XVFB=1
        exec "$(dirname "${BASH_SOURCE[0]}")/../../support/x-server.sh" 720x1280 \
            "$0" "$binary" "$out"
    fi
    rm -rf "$out"
    mkdir -p "$out"
    data="$out/data"
    state="$out/state.json"
    mkdir -m 700 "$data"
}

fail() {
    echo "FAIL: $*"
    if [ -f "$state" ]; then
        echo "last state: $(st state) / $(st activePanel) / spotlight $(st tutorial.state)"
    fi
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null
    exit 1
}
pref() { sqlite3 "$data/prefs.sqlite" "SELECT value FROM prefs WHERE key = '$1'"; }
shot() { import -window "$window" "$out/$1.png" || fail "no screenshot $1"; }

# A value of the state file by its dotted path (tutorial.state): strings
# bare, true/false, empty when missing.
st() { sed -n "s/^$1=//p" "$state" 2>/dev/null; }

# Waits until the shell condition "$@" holds; fails naming `what` at the limit.
wait_until() {
    local what=$1
    shift
    local give_up=$((SECONDS + WINDOW_WAIT_LIMIT))
    until "$@"; do
        [ "$SECONDS" -lt "$give_up" ] || fail "waited ${WINDOW_WAIT_LIMIT} s for $what"
        kill -0 "$game" 2>/dev/null || fail "the game ended while waiting for $what"
        sleep 0.02
    done
}
is() { [ "$(st "$1")" = "$2" ]; }
pref_is() { [ "$(pref "$1")" = "$2" ]; }
wait_for() { wait_until "$1 = $2" is "$1" "$2"; }
wait_pref() { wait_until "saved $1 = $2" pref_is "$1" "$2"; }
at_least() { awk -v a="$(st "$1")" -v b="$2" 'BEGIN { exit !(a + 0 >= b + 0) }'; }
# N more frames of the game.
wait_frames() {
    local target=$(($(st frame) + $1))
    wait_until "frame $target" at_least frame "$target"
}
# SECONDS of the game's own unscaled time: what its animations and its
# real-time waits follow, late frames or not.
wait_game() {
    local target
    target=$(awk -v a="$(st unscaledTime)" -v b="$1" 'BEGIN { print a + b }')
    wait_until "game time $target" at_least unscaledTime "$target"
}

window_found() {
    window=$(xdotool search --onlyvisible --name tailhop 2>/dev/null | head -n 1)
    [ -n "$window" ]
}
# The game in a window on $data, writing $state; the window found and checked.
start_game() {
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$binary" --seed 1 --data-dir "$data" \
        --state-file "$state" >"$out/stdout.txt" 2>&1 &
    game=$!
    window=""
    wait_until "the tailhop window" window_found
    wait_until "the state file" test -s "$state"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" = 540 ] && [ "$HEIGHT" = 960 ] || fail "window is ${WIDTH}x${HEIGHT}, not 540x960"
}
stop_game() {
    kill "$game"
    wait "$game" 2>/dev/null
}

# Reference pixels of the 720 x 1280 layout (origin top-left) to the window's.
at() { xdotool mousemove --window "$window" "$(($1 * 3 / 4))" "$(($2 * 3 / 4))"; }
# Pressed for a few frames, so the game sees the press and the release apart.
click() {
    at "$1" "$2"
    xdotool mousedown 1
    wait_frames 3
    xdotool mouseup 1
    wait_frames 3
}
# A drag from (x0, y0) by (dx, dy) reference pixels over six moves, a frame
# or more each, then held still long enough for the slingshot's fire lag (5
# frames) and its smoothing ring (4) to see only the final aim, and lifted.
drag() {
    at "$1" "$2"
    xdotool mousedown 1
    wait_frames 2
    for i in 1 2 3 4 5 6; do
        at $(($1 + $3 * i / 6)) $(($2 + $4 * i / 6))
        wait_frames 1
    done
    wait_frames 15
    if [ -n "${5:-}" ]; then shot "$5"; fi
    xdotool mouseup 1
}
# The consent question, pictured and agreed by its button (ConsentAgreeButton
# at the card's centre + (0, -150): (360, 790) from the top); saved as
# asked and obtained.
agree_to_consent() {
    wait_for activePanel GDPR_panel
    wait_game 1.0 # the consent panel slides in
    shot 1-consent
    click 360 790
    wait_pref ASKED_FOR_AD_CONSENT 1
    [ "$(pref AD_CONSENT_OBTAINED)" = 1 ] || fail "consent not saved as obtained"
}
# A landing: the jump counted and the cat standing again.
wait_landed() {
    wait_for jumpNumber "$1"
    wait_ready_to_jump
}
# The cat stands on its pole with the slingshot armed.
wait_ready_to_jump() {
    wait_for cat.canJump true
    wait_for slingshot.enabled true
    wait_for camera.isWorking false
}
