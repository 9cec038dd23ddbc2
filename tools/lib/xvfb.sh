# A virtual X screen for scripts and tests, sourced by each of them.
#
#   xvfb_start WIDTHxHEIGHT[xDEPTH] [Xvfb options...]
#       starts Xvfb on a display it picks itself (-displayfd, so parallel runs never collide),
#       that keeps its state when its last client leaves (-noreset), waits until it answers,
#       exports DISPLAY and sets XVFB_DISPLAY and XVFB_PID; returns 1 with the server's log on
#       stderr when it did not start within 10 seconds
#   xvfb_stop
#       stops the server started last (also safe when none runs)
#   xvfb_screenshot FILE
#       saves the whole screen as a PNG; prints the file's name on stderr
#   xvfb_failure_shot DIR NAME
#       saves the screen as DIR/NAME-<time>-<pid>.png, a name of its own for each failure
#
# Needs Xvfb, and ImageMagick's import for the screenshots.
# shellcheck shell=bash

XVFB_DISPLAY=""
XVFB_PID=""
_xvfb_log=""

# A server that has told its display but takes no client is stopped and started again, up to
# three times.
xvfb_start() {
    local try _
    for try in 1 2 3; do
        _xvfb_start_once "$@" || return 1
        command -v xprop >/dev/null || return 0
        for _ in $(seq 50); do
            timeout 2 xprop -display "$XVFB_DISPLAY" -root >/dev/null 2>&1 && return 0
            sleep 0.1
        done
        echo "Xvfb on $XVFB_DISPLAY takes no client (try $try); starting another" >&2
        xvfb_stop
    done
    return 1
}

_xvfb_start_once() {
    local screen="$1"; shift
    [[ "$screen" == *x*x* ]] || screen="${screen}x24"
    local display_file display_fd
    display_file="$(mktemp "${TMPDIR:-/tmp}/kestrin1-xvfb.XXXXXX")"
    _xvfb_log="$display_file.log"
    exec {display_fd}>"$display_file"
    # An X server resets when its last client leaves, and a client that connects during the reset
    # may be dropped: the first program after the probe below, or after a test's last window
    # closed, would fail now and then (5 in 24 400 connections here, more under load).
    Xvfb -displayfd "$display_fd" -screen 0 "$screen" -nolisten tcp -noreset "$@" >"$_xvfb_log" 2>&1 &
    XVFB_PID=$!
    exec {display_fd}>&-
    local _
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$display_file" ]; then
        echo "Xvfb did not start:" >&2
        cat "$_xvfb_log" >&2
        xvfb_stop
        rm -f "$display_file"
        return 1
    fi
    XVFB_DISPLAY=":$(head -n1 "$display_file")"
    rm -f "$display_file"
    export DISPLAY="$XVFB_DISPLAY"
}

xvfb_stop() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    XVFB_PID=""
    XVFB_DISPLAY=""
    [ -n "$_xvfb_log" ] && rm -f "$_xvfb_log"
    _xvfb_log=""
}

xvfb_screenshot() {
    local file="$1"
    [ -n "$XVFB_DISPLAY" ] || return 1
    mkdir -p "$(dirname "$file")"
    if DISPLAY="$XVFB_DISPLAY" timeout 20 import -window root "$file" 2>/dev/null; then
        echo "screen saved as $file" >&2
    else
        echo "the screen could not be saved as $file" >&2
        return 1
    fi
}

xvfb_failure_shot() {
    xvfb_screenshot "$1/$2-$(date +%Y%m%d-%H%M%S)-$$.png"
}
