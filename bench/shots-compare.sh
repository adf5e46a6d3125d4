#!/bin/sh
# Pictures of every screen taken with two builds, compared pixel by pixel
# (ImageMagick's `compare -metric AE`: the count of differing pixels).
#
#   bench/shots-compare.sh BEFORE_DIR AFTER_DIR [OUT_DIR]
#
# Each DIR holds a tailhop binary (with its assets/ beside it) and, when
# present, test_scenarios and test_game_ui. Three sets of pictures:
#   play/    bench/shots.play, headless (software renderer, 720 x 1280);
#   tests/   the screens tests that save pictures (every panel, the shop...);
#   window/  the consent card and the menu in a 540 x 960 window under Xvfb
#            (the accelerated renderer), when Xvfb is installed.
# Prints one line per picture that differs (with the box around the
# differing pixels) and a summary; exits 1 when any picture differs or is
# missing on one side. A window's frames follow the wall clock, so whatever
# animates there (the menu's stars) may be caught at another moment.
set -eu

before=${1:?usage: shots-compare.sh BEFORE_DIR AFTER_DIR [OUT_DIR]}
after=${2:?usage: shots-compare.sh BEFORE_DIR AFTER_DIR [OUT_DIR]}
out=${3:-$(mktemp -d)}
here=$(cd "$(dirname "$0")" && pwd)
play=$here/shots.play
export SDL_AUDIODRIVER=dummy

# seed_prefs DIR [CONSENT]: a player past the tutorial; CONSENT=1 also has
# answered the consent question.
seed_prefs() {
    mkdir -p "$1"
    rows="('ShowTutorial','int',0),('tut_next','int',0)"
    [ "${2:-0}" = 1 ] && rows="$rows,('ASKED_FOR_AD_CONSENT','int',1),('AD_CONSENT_OBTAINED','int',1)"
    sqlite3 "$1/prefs.sqlite" "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL
        CHECK (type IN ('int','float','string')), value); INSERT INTO prefs VALUES $rows;"
}

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if command -v Xvfb >/dev/null; then
    display=:$((60 + $$ % 30))
    Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    sleep 1
fi

# shoot_tests SIDE DIR TEST FILTER: the pictures the test executable saves.
shoot_tests() {
    [ -x "$2/$3" ] || return 0
    (cd "$out/$1/tests" && SDL_VIDEODRIVER=dummy TAILHOP_TEST_OUTPUT_DIR="$out/$1/tests" \
        "$2/$3" --gtest_filter="$4" >/dev/null 2>&1) || echo "$1: $3 failed" >&2
}

shoot() {
    side=$1
    dir=$(cd "$2" && pwd)
    mkdir -p "$out/$side/play" "$out/$side/tests" "$out/$side/window"
    seed_prefs "$out/$side/data-play"
    (cd "$out/$side/play" && SDL_VIDEODRIVER=dummy "$dir/tailhop" --headless --seed 1 \
        --data-dir "$out/$side/data-play" --script "$play" >/dev/null 2>&1) ||
        echo "$side: the play script failed" >&2
    shoot_tests "$side" "$dir" test_scenarios \
        'ScreensShots.*:SkinsShopShots*:SkinsPoster.*:AchievementsScene*:CourseAutoplay*'
    shoot_tests "$side" "$dir" test_game_ui 'PanelShots.*'
    [ -n "$xvfb_pid" ] || return 0
    for shot in consent menu; do
        data="$out/$side/data-$shot"
        rm -rf "$data"
        seed_prefs "$data" "$([ $shot = menu ] && echo 1 || echo 0)"
        DISPLAY=$display SDL_VIDEODRIVER=x11 "$dir/tailhop" --seed 1 --data-dir "$data" \
            --frames 120 --screenshot "$out/$side/window/$shot.png" >/dev/null 2>&1 ||
            echo "$side: the window $shot failed" >&2
    done
}

shoot before "$before"
shoot after "$after"

same=0
differ=0
(cd "$out/before" && find play tests window -name '*.png' | sort) >"$out/list"
(cd "$out/after" && find play tests window -name '*.png' | sort) | diff "$out/list" - >/dev/null ||
    { echo "the two sides took different pictures:"; (cd "$out/after" && find play tests window -name '*.png' | sort) | diff "$out/list" - || true; differ=1; }
while read -r f; do
    [ -f "$out/after/$f" ] || continue
    ae=$(compare -metric AE "$out/before/$f" "$out/after/$f" null: 2>&1 || true)
    if [ "$ae" = 0 ]; then
        same=$((same + 1))
    else
        box=$(convert "$out/before/$f" "$out/after/$f" -compose difference -composite \
            -threshold 0 -format %@ info: 2>/dev/null || true)
        echo "differs: $f ($ae pixels within $box)"
        differ=$((differ + 1))
    fi
done <"$out/list"
echo "$same pictures equal, $differ differ; pictures in $out"
[ "$differ" = 0 ]
