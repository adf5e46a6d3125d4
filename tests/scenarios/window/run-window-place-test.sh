#!/bin/bash
# The window's place and size over launches, in a real window under Xvfb
# with a real window manager (openbox), which frames the window with a title
# bar and borders as a desktop does:
#   - nothing saved: the first window is the 540 x 960 portrait window, its
#     frame centred; launched again and again it reopens at the very place
#     it was left at (the client area, not the frame, at the saved place);
#   - a screen 960 high: the first window is sized down, keeping its shape,
#     so the whole frame is on the screen;
#   - a saved 800 x 800 on a screen 720 wide: cut to the screen's width,
#     the whole frame on the screen;
#   - a saved place that fits: restored as it was;
# and the window carries the game's icon.
# Reads the client area (xwininfo) and the frame's extents (xprop) of the
# game's window, and the saved place (prefs.sqlite).
#
#   tests/scenarios/window/run-window-place-test.sh TAILHOP_BINARY [OUT_DIR]
#
# Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
set -u
# shellcheck source=tests/scenarios/window/window-lib.sh
. "$(dirname "$0")/window-lib.sh"

binary=${1:?usage: run-window-place-test.sh TAILHOP_BINARY [OUT_DIR]}
out=${2:-run-window-place-test}

# One case inside its own X server: "$0" --case NAME SCREEN_W SCREEN_H
# LAUNCHES [W H X Y saved before the first launch].
if [ "${3:-}" = "--case" ]; then
    name=$4 screen_w=$5 screen_h=$6 launches=$7
    shift 7
    dir="$out/$name"
    data="$dir/data"
    state="$dir/state.json"
    mkdir -p "$dir"
    mkdir -m 700 "$data"
    if [ $# -eq 4 ]; then
        sqlite3 "$data/prefs.sqlite" \
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value);
             INSERT INTO prefs VALUES('WindowWidth','int',$1),('WindowHeight','int',$2),
             ('WindowX','int',$3),('WindowY','int',$4),('WindowFullscreen','int',0);"
    fi
    openbox --sm-disable >"$dir/openbox.txt" 2>&1 &
    wm=$!
    # The window manager owns the screen once it names itself on the root.
    wait_wm() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
    game=$wm
    wait_until "the window manager" wait_wm
    for launch in $(seq "$launches"); do
        rm -f "$state"
        SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$binary" --seed 1 --data-dir "$data" \
            --state-file "$state" >"$dir/stdout-$launch.txt" 2>&1 &
        game=$!
        window=""
        wait_until "the tailhop window" window_found
        wait_until "the state file" test -s "$state"
        # The window is settled once framed (at most 60 frames).
        wait_until "frame 90" at_least frame 90
        info=$(xwininfo -id "$window")
        cx=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
        cy=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
        cw=$(echo "$info" | sed -n 's/.*Width: *//p')
        ch=$(echo "$info" | sed -n 's/.*Height: *//p')
        # left, right, top, bottom
        read -r bl br bt bb < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,/ /g')
        [ -n "${bb:-}" ] || fail "$name: the window has no frame"
        # The game's own icon, not the window manager's generic one.
        xprop -id "$window" _NET_WM_ICON | grep -q "Icon (64 x 64)" ||
            fail "$name: the window has no 64 x 64 icon of its own"
        stop_game
        sx=$(pref WindowX) sy=$(pref WindowY) sw=$(pref WindowWidth) sh=$(pref WindowHeight)
        echo "$name launch $launch: client ${cw}x${ch} at $cx,$cy; frame $bl $br $bt $bb; saved ${sw}x${sh} at $sx,$sy"
        [ "$cx,$cy,$cw,$ch" = "$sx,$sy,$sw,$sh" ] || fail "$name: saved $sx,$sy ${sw}x${sh} is not the client area"
        [ $((cx - bl)) -ge 0 ] && [ $((cy - bt)) -ge 0 ] || fail "$name: the frame is off the top or left"
        [ $((cx + cw + br)) -le "$screen_w" ] || fail "$name: the frame is off the right"
        [ $((cy + ch + bb)) -le "$screen_h" ] || fail "$name: the frame is off the bottom"
        if [ "$launch" = 1 ]; then
            first="$cx,$cy,$cw,$ch"
        elif [ "$cx,$cy,$cw,$ch" != "$first" ]; then
            fail "$name: launch $launch opened at $cx,$cy ${cw}x${ch}, not at $first"
        fi
    done
    echo "$cx $cy $cw $ch" >"$dir/client.txt"
    kill "$wm"
    exit 0
fi

for tool in Xvfb xauth xdpyinfo xdotool xwininfo xprop sqlite3 openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
rm -rf "$out"
mkdir -p "$out"
state=""
# run_case NAME W H LAUNCHES [saved W H X Y]
run_case() {
    "$(dirname "$0")/../../support/x-server.sh" "$2x$3" "$0" "$binary" "$out" --case "$@" ||
        { echo "FAIL: case $1"; exit 1; }
}
client() { cat "$out/$1/client.txt"; }

run_case first 720 1280 4
read -r x y w h < <(client first)
[ "$w $h" = "540 960" ] || fail "the first window is ${w}x${h}, not 540x960"

run_case short 720 960 2
read -r x y w h < <(client short)
[ "$h" -lt 960 ] || fail "on a screen 960 high the window is $h high"
# The portrait shape kept, to a pixel.
[ $((h * 9 / 16 - w)) -le 1 ] && [ $((w - h * 9 / 16)) -le 1 ] || fail "${w}x${h} is not 9:16"

run_case wide 720 1280 2 800 800 10 30
read -r x y w h < <(client wide)
[ "$w" -lt 720 ] && [ "$h" = 800 ] || fail "the saved 800x800 came back ${w}x${h}"

run_case fits 720 1280 2 400 700 100 200
[ "$(client fits)" = "100 200 400 700" ] || fail "a saved place that fits came back as $(client fits)"

echo "PASS: the window keeps its place over launches and fits the screen; logs in $out"
exit 0
