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
# shellcheck source=tests/scenarios/window/window-lib.sh
. "$(dirname "$0")/window-lib.sh"
window_setup run-window-test.sh "$@"

# A player past the tutorial who has not answered the consent question yet:
# the consent panel comes first, then the menu.
sqlite3 "$data/prefs.sqlite" \
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value);
     INSERT INTO prefs VALUES('ShowTutorial','int',0),('tut_next','int',0);"

start_game
agree_to_consent
wait_for activePanel Main_menu_panel
wait_game 1.0  # the menu slides in
shot 2-menu

click 360 715
wait_for state Running
wait_ready_to_jump  # the camera has panned into the run
shot 3-run

# The drag, in reference pixels from the top: (300, 680) to (312, 665).
drag 300 680 12 -15 4-aim
wait_landed 1
shot 5-landed

grep -q "PF::diff::jump in game" "$data/tailhop.log" || fail "no landing in the log"
grep -q "Player_failed" "$data/analytics.jsonl" 2>/dev/null && fail "the cat fell"

stop_game

# The launch was recorded as it was played: its replay, headless, reaches
# the same run (state, landing, score, diamonds) from the same start.
recording=$(ls "$data"/replays/*.thr 2>/dev/null | head -n 1)
[ -n "$recording" ] || fail "no recording of the launch in $data/replays"
"$binary" --headless --replay "$recording" --data-dir "$out/watched" \
    --dump-state "$out/watched.json" >"$out/replay.txt" 2>&1 || fail "the replay failed"
dumped() { sed -n "s/^  \"$1\": \"\{0,1\}\([^\",]*\)\"\{0,1\},\{0,1\}$/\1/p" "$out/watched.json"; }
for key in state jumpNumber score diamonds; do
    [ "$(dumped "$key")" = "$(st "$key")" ] ||
        fail "the replay ends with $key $(dumped "$key"), the window with $(st "$key")"
done
echo "PASS: consent, menu and a landed jump in a window, and its replay; pictures in $out"
exit 0
