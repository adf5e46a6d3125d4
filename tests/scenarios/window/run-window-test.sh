#!/bin/bash
# The game in a real window under Xvfb, driven by X mouse events (xdotool):
# the consent question, the menu's Play, one slingshot drag that lands on the
# next pole. Checks the saved consent (prefs.sqlite) and the landing (the
# log's line of the camera's move to the next pole), and keeps X screenshots.
#
#   tests/scenarios/window/run-window-test.sh TAILHOP_BINARY [OUT_DIR]
#
# Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
#
# Click positions are the buttons' centres in the 720 x 1280 reference layout
# (src/game/ui/UiPrefabs.cpp), scaled to the 540 x 960 window (x 0.75):
#   ConsentAgreeButton  card centre + (0, -150)    -> (360, 790) from the top -> (270, 592)
#   PlayButton          screen centre + (0, -75)   -> (360, 715)              -> (270, 536)
# The drag pushes 12 x 15 reference pixels up and right of its start (the
# slingshot's pivot sits below-left of the touch): with seed 1 the cat lands
# on the second pole, with 4 pixels to spare either way.
set -u

binary=${1:?usage: run-window-test.sh TAILHOP_BINARY [OUT_DIR]}
out=${2:-window-test}

for tool in xvfb-run xdotool import sqlite3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

# Inside the X server: everything below runs with DISPLAY set.
if [ -z "${TAILHOP_IN_XVFB:-}" ]; then
    export TAILHOP_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 720x1280x24" "$0" "$binary" "$out"
fi

rm -rf "$out"
mkdir -p "$out"
data="$out/data"
mkdir -m 700 "$data"
# A player past the tutorial who has not answered the consent question yet:
# the consent panel comes first, then the menu.
sqlite3 "$data/prefs.sqlite" \
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value);
     INSERT INTO prefs VALUES('ShowTutorial','int',0),('tut_next','int',0);"

fail() {
    echo "FAIL: $*"
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null
    exit 1
}
pref() { sqlite3 "$data/prefs.sqlite" "SELECT value FROM prefs WHERE key = '$1'"; }
shot() { import -window "$window" "$out/$1.png" || fail "no screenshot $1"; }

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$binary" --seed 1 --data-dir "$data" >"$out/stdout.txt" 2>&1 &
game=$!

window=""
for _ in $(seq 50); do
    window=$(xdotool search --onlyvisible --name tailhop 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || fail "no tailhop window"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 540 ] && [ "$HEIGHT" = 960 ] || fail "window is ${WIDTH}x${HEIGHT}, not 540x960"

# Reference pixels (origin top-left) to the window's.
at() { xdotool mousemove --window "$window" "$(($1 * 3 / 4))" "$(($2 * 3 / 4))"; }
click() {
    at "$1" "$2"
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
}

sleep 2  # the consent panel slides in
shot 1-consent
click 360 790
sleep 1.5
[ "$(pref ASKED_FOR_AD_CONSENT)" = 1 ] || fail "consent not saved as asked"
[ "$(pref AD_CONSENT_OBTAINED)" = 1 ] || fail "consent not saved as obtained"
shot 2-menu

click 360 715
sleep 1.5  # the camera pans into the run
shot 3-run

# The drag, in reference pixels from the top: (300, 680) to (312, 665).
at 300 680
xdotool mousedown 1
for i in 1 2 3 4 5 6; do
    at $((300 + 2 * i)) $((680 - 5 * i / 2))
    sleep 0.03
done
sleep 0.3  # held: the slingshot's fire lag and angle cache see the final aim
shot 4-aim
xdotool mouseup 1
sleep 2.5
shot 5-landed

grep -q "PF::diff::jump in game" "$data/tailhop.log" || fail "no landing in the log"
grep -q "Player_failed" "$data/analytics.jsonl" 2>/dev/null && fail "the cat fell"

kill "$game"
wait "$game" 2>/dev/null
echo "PASS: consent, menu and a landed jump in a window; pictures in $out"
exit 0
