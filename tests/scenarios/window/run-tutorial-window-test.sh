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
# shellcheck source=tests/scenarios/window/window-lib.sh
. "$(dirname "$0")/window-lib.sh"
window_setup run-tutorial-window-test.sh "$@"
# A fresh installation: nothing saved.

start_game
agree_to_consent
[ "$(pref ShowTutorial)" = 1 ] || fail "the tutorial is not pending"
wait_for state Running  # the guided run starts by itself
wait_ready_to_jump
shot 2-guided-run-hand

drag 300 680 12 -15  # lands on the second pole (seed 1)
wait_landed 1
shot 3-landed
grep -q "PF::diff::jump in game" "$data/tailhop.log" || fail "no landing in the log"
# No second jump: the landed pole collapses under the cat (the guided run's
# long 6 s), the cat falls, the run ends without a continue offer, the pan
# back, and the spotlight comes up on the reward.
wait_for state Menu
wait_for tutorial.overlayVisible true
wait_game 0.5
shot 4-spotlight-on-reward

diamonds_before=$(st savedDiamonds)
click 360 960
wait_for tutorial.state STORE  # 2 s on, the spotlight moves to the skins button
wait_for reward.showerRunning false
[ "$(pref PlayerDiamonds)" -eq $((diamonds_before + 75)) ] ||
    fail "the tutorial's reward: $(pref PlayerDiamonds) after $diamonds_before"
shot 5-spotlight-on-skins
click 170 960
wait_for tutorial.state BUY  # the list, the tutorial's skin picked, the buy button
shot 6-spotlight-on-buy
click 360 470
wait_pref cat_02 1
shot 7-preview
[ "$(pref ShowTutorial)" = 0 ] || fail "the tutorial is not saved as finished"
click 360 285
wait_for state Running
wait_ready_to_jump
shot 8-second-run
[ "$(pref ActiveCharacter)" = cat_02 ] || fail "the bought skin is not the active one"
diamonds=$(pref PlayerDiamonds)
[ "$diamonds" -eq $((diamonds_before + 75 - 100)) ] ||
    fail "diamonds $diamonds: the reward's 75 less the skin's 100 not kept"

stop_game
echo "PASS: a first session through the tutorial in a window (diamonds $diamonds); pictures in $out"
exit 0
