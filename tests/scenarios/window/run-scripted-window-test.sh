#!/bin/bash
# A play script and the autoplay bot in a real window under Xvfb: frames in
# real time at the window's pace, every one drawn. The script taps Play and
# jumps twice; its state dump must show the run going on with a score and its screenshot the
# window's size. The bot plays one run of two landings with its draw calls
# written (--dump-draws); the dump must hold its frames and the images they
# show.
#
#   tests/scenarios/window/run-scripted-window-test.sh TAILHOP_BINARY [OUT_DIR]
#
# Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
set -u
# shellcheck source=tests/scenarios/window/window-lib.sh
. "$(dirname "$0")/window-lib.sh"
window_setup run-scripted-window-test.sh "$@"
command -v identify >/dev/null 2>&1 || { echo "SKIP: identify is not installed"; exit 77; }

sqlite3 "$data/prefs.sqlite" \
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value);
     INSERT INTO prefs VALUES('ShowTutorial','int',0),('tut_next','int',0),
         ('ASKED_FOR_AD_CONSENT','int',1),('AD_CONSENT_OBTAINED','int',1);"
cp -r "$data" "$out/bot-data"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$out/cache"

cat >"$out/play.txt" <<PLAY
frames 90
tap PlayButton
until Running 10
jump
jump
dump $out/state.json
screenshot $out/shot.png
PLAY
timeout 120 "$binary" --seed 1 --data-dir "$data" --script "$out/play.txt" \
    >"$out/script.txt" 2>&1 || fail "the script in a window exited with $? ($(tail -n 3 "$out/script.txt"))"
grep -q '"state": "Running"' "$out/state.json" || fail "the run is not going on after two jumps"
grep -q '"score": *[1-9]' "$out/state.json" || fail "no landing scored in the window's state dump"
[ "$(identify -format '%wx%h' "$out/shot.png")" = 540x960 ] || fail "the screenshot is not the window's"

timeout 120 "$binary" --seed 1 --data-dir "$out/bot-data" --autoplay --runs 1 --landings-per-run 2 \
    --dump-draws "$out/draws.txt" >"$out/bot.txt" 2>&1 || fail "the bot in a window exited with $?"
grep -q '"runs":1,"landings":2' "$out/bot.txt" || fail "the bot's summary: $(cat "$out/bot.txt")"
frames=$(sed -n 's/.*"frames":\([0-9]*\).*/\1/p' "$out/bot.txt")
dumped=$(grep -c '^frame ' "$out/draws.txt")
# Every frame of the window is drawn and written, the ones before the run too.
[ "$dumped" -ge "$frames" ] || fail "$dumped frames in the draw dump, the bot played $frames"
grep -q '^screen 540 960$' "$out/draws.txt" || fail "no screen line in the draw dump"
while read -r _ _ _ _ kind path; do
    case $kind in
    file) [ -f "$path" ] || fail "the dump names a missing file $path" ;;
    png) [ -f "$out/$path" ] || fail "the dump's image $path was not written" ;;
    esac
done < <(grep '^image ' "$out/draws.txt")
echo "PASS: a script and the bot played in a window ($frames frames, $dumped dumped)"
