#!/bin/bash
# A new player's first session in a real window under Xvfb, driven by X mouse
# events (xdotool): the consent question, the guided run (one landed jump,
# then a wait until its pole collapses), the spotlight's reward, skins button,
# buy button and preview, whose click starts the second run. Checks the saved
# data at the end (prefs.sqlite) and keeps X screenshots.
#
#   tests/scenarios/window/run-tutorial-window-test.sh TAILHOP_BINARY [OUT_DIR]
#
# Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
#
# Click positions in the 720 x 1280 reference layout, from the top, scaled to
# the 540 x 960 window (x 0.75):
#   ConsentAgreeButton  (360, 790)    RewardButton  (360, 960)
#   SkinsButton         (170, 960)    BuyButton     (360, 470)
#   CharacterPreview    (360, 285)
set -u

binary=${1:?usage: run-tutorial-window-test.sh TAILHOP_BINARY [OUT_DIR]}
out=${2:-tutorial-window-test}

for tool in xvfb-run xdotool import sqlite3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

if [ -z "${TAILHOP_IN_XVFB:-}" ]; then
    export TAILHOP_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 720x1280x24" "$0" "$binary" "$out"
fi

rm -rf "$out"
mkdir -p "$out"
data="$out/data"
mkdir -m 700 "$data"  # a fresh installation: nothing saved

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

at() { xdotool mousemove --window "$window" "$(($1 * 3 / 4))" "$(($2 * 3 / 4))"; }
click() {
    at "$1" "$2"
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
}
# A drag from (x0, y0) by (dx, dy) reference pixels over six moves, held, lifted.
drag() {
    at "$1" "$2"
    xdotool mousedown 1
    for i in 1 2 3 4 5 6; do
        at $(($1 + $3 * i / 6)) $(($2 + $4 * i / 6))
        sleep 0.03
    done
    sleep 0.3
    xdotool mouseup 1
}

sleep 2
shot 1-consent
click 360 790
sleep 2  # the guided run starts by itself
[ "$(pref ASKED_FOR_AD_CONSENT)" = 1 ] || fail "consent not saved as asked"
[ "$(pref ShowTutorial)" = 1 ] || fail "the tutorial is not pending"
shot 2-guided-run-hand

drag 300 680 12 -15  # lands on the second pole (seed 1)
sleep 2.5
shot 3-landed
grep -q "PF::diff::jump in game" "$data/tailhop.log" || fail "no landing in the log"
# No second jump: the landed pole collapses under the cat (the guided run's
# long 6 s), the cat falls, the run ends without a continue offer, the pan back.
sleep 11
shot 4-spotlight-on-reward

click 360 960
sleep 5  # the shower; 2 s on, the spotlight moves to the skins button
shot 5-spotlight-on-skins
click 170 960
sleep 2.8  # the list, then the tutorial's skin picked and the spotlight on the buy button
shot 6-spotlight-on-buy
# Pressed again until the purchase is saved: a loaded machine's frames come late.
for _ in $(seq 8); do
    click 360 470
    sleep 1
    [ "$(pref cat_02)" = 1 ] && break
done
shot 7-preview
[ "$(pref ShowTutorial)" = 0 ] || fail "the tutorial is not saved as finished"
[ "$(pref cat_02)" = 1 ] || fail "the tutorial's skin is not saved as owned"
click 360 285
sleep 2.5
shot 8-second-run
[ "$(pref ActiveCharacter)" = cat_02 ] || fail "the bought skin is not the active one"
diamonds=$(pref PlayerDiamonds)
[ -n "$diamonds" ] && [ "$diamonds" -ge 50 ] || fail "diamonds $diamonds: the reward's 75 less the skin's 100 not kept"

kill "$game"
wait "$game" 2>/dev/null
echo "PASS: a first session through the tutorial in a window (diamonds $diamonds); pictures in $out"
exit 0
