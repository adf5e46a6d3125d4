#!/bin/bash
# Runs a command inside an X server of its own (Xvfb), then ends the server:
#
#   tests/support/x-server.sh WIDTHxHEIGHT COMMAND [ARG...]
#
# The command gets DISPLAY and XAUTHORITY; only clients holding this run's
# cookie may connect.
# - The server picks its display number itself (-displayfd): it takes the
#   first number whose socket it can bind, which no other server can hold at
#   the same time, so runs in parallel never share or fight over a display.
# - It writes that number only once it accepts connections, so the command
#   starts on a display that is up: the wait is on the server, not a sleep.
# - -noreset: by default the server resets whenever its last client leaves,
#   and a client connecting during the reset is dropped ("Failed to open the
#   display"). A window manager or the game starting while a poll's xprop or
#   xdotool disconnects hit exactly that.
#
# Exit codes: the command's; 77 when Xvfb, xauth or xdpyinfo is missing; 1
# when the server does not come up.
set -u

size=${1:?usage: x-server.sh WIDTHxHEIGHT COMMAND [ARG...]}
shift
[ $# -gt 0 ] || { echo "usage: x-server.sh WIDTHxHEIGHT COMMAND [ARG...]" >&2; exit 2; }
for tool in Xvfb xauth xdpyinfo; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

# The longest the server may take to come up, in seconds of the wall clock:
# only a server that never does is ended by it.
limit=${X_SERVER_START_LIMIT:-90}

dir=$(mktemp -d "${TMPDIR:-/tmp}/x-server.XXXXXX") || exit 1
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

auth="$dir/Xauthority"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# The server takes every cookie of its file whatever display it names; the
# clients look theirs up by display, added below once the number is known.
touch "$auth" && xauth -q -f "$auth" add :0 . "$cookie" || exit 1
mkfifo "$dir/display" || exit 1
Xvfb -displayfd 3 -noreset -nolisten tcp -auth "$auth" -screen 0 "${size}x24" \
    3>"$dir/display" >"$dir/server.log" 2>&1 &
server=$!
# Ends at the server's number, or at end of file if the server exits first.
number=""
read -r -t "$limit" number <"$dir/display"
if [ -z "$number" ]; then
    echo "x-server: Xvfb did not come up within $limit s:" >&2
    cat "$dir/server.log" >&2
    exit 1
fi
xauth -q -f "$auth" add ":$number" . "$cookie" || exit 1
export DISPLAY=":$number" XAUTHORITY="$auth"
if ! xdpyinfo >/dev/null 2>&1; then
    echo "x-server: display $DISPLAY came up but cannot be opened:" >&2
    cat "$dir/server.log" >&2
    exit 1
fi
"$@"
