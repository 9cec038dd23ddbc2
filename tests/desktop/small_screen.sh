#!/usr/bin/env bash
# On a 1024 x 768 virtual X screen, smaller than the window: the program's window lies inside
# the screen, and the small-screen tests reach every control there. Every wait has a timeout; a
# failure saves a grab of the screen under a name of its own. Skipped (tests/skip.sh) where Xvfb
# or xdotool is missing.
#
# Usage: small_screen.sh PROGRAM SMALL_SCREEN_TESTS ASSETS_FOLDER [FAILURE_FOLDER]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../../tools/lib/xvfb.sh
source "$here/../../tools/lib/xvfb.sh"

absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
program="$(absolute "$1")"
tests="$(absolute "$2")"
assets="$3"
failures="${4:-$(dirname "$program")/failures}"

# shellcheck source=../skip.sh
source "$(dirname "$0")/../skip.sh"
need Xvfb xdotool

work="$(mktemp -d)"
program_pid=""
stop_program() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null
        wait "$program_pid" 2>/dev/null
    fi
    program_pid=""
}
trap 'stop_program; xvfb_stop; rm -rf "$work"' EXIT

xvfb_start 1024x768 || exit 1
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

status=0
(cd "$assets" && exec "$program") >"$work/program.log" 2>&1 &
program_pid=$!
if id="$(timeout 30 xdotool search --sync --onlyvisible --name '^Numerical trigonometry$' |
             head -n1)" && [ -n "$id" ] &&
    geometry="$(timeout 10 xdotool getwindowgeometry --shell "$id")"; then
    # X, Y, WIDTH and HEIGHT of the window on the screen.
    X="" Y="" WIDTH="" HEIGHT=""
    eval "$geometry"
    if [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] &&
        [ $((Y + HEIGHT)) -le 768 ]; then
        echo "small screen: window at $X,$Y, $WIDTH x $HEIGHT, inside 1024 x 768"
    else
        echo "small screen: window at $X,$Y, $WIDTH x $HEIGHT lies outside 1024 x 768" >&2
        xvfb_failure_shot "$failures" small-screen-window
        status=1
    fi
else
    echo "small screen: no window appeared; the program said:" >&2
    cat "$work/program.log" >&2
    xvfb_failure_shot "$failures" small-screen-window
    status=1
fi
stop_program

(cd "$assets" && timeout 120 "$tests") || status=1
exit "$status"
