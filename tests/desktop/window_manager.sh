#!/usr/bin/env bash
# The program on a virtual X screen under a real window manager (openbox): its whole frame, title
# bar included, lies on the screen, at 1920 x 1080 as laid out, at 1024 x 768, at 1600 x 1000 with
# the scale factor 1.5 and at 1366 x 768 with 1.25; and it stays inside when the desktop's free
# area shrinks, and takes its size back when the area grows again. Every wait has a timeout; a
# failure saves a grab of the screen under a name of its own.
#
# Usage: window_manager.sh PROGRAM ASSETS_FOLDER [FAILURE_FOLDER]
# With KESTRIN1_SHOTS set to a folder, every case's screen is saved there too. Skipped
# (tests/skip.sh) where Xvfb, openbox or a tool that reads the frame is missing.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../../tools/lib/xvfb.sh
source "$here/../../tools/lib/xvfb.sh"

program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
assets="$2"
failures="${3:-$(dirname "$program")/failures}"

# shellcheck source=../skip.sh
source "$here/../skip.sh"
need Xvfb openbox xdotool xprop xwininfo

work="$(mktemp -d)"
wm_pid=""
program_pid=""
display=""

# Ends what the case started: asked to stop, and after 5 seconds made to; then the screen.
stop() {
    local pid
    for pid in "$program_pid" "$wm_pid"; do
        if [ -n "$pid" ]; then
            kill "$pid" 2>/dev/null
            for _ in $(seq 50); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
            kill -KILL "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
        fi
    done
    program_pid="" wm_pid=""
    xvfb_stop
}
trap 'stop; rm -rf "$work"' EXIT

# Saves what the screen shows, named after the case, the time and this run's process, in the
# failure folder or in folder $2.
save_screen() {
    xvfb_failure_shot "${2:-$failures}" "window-manager-$1"
}

# Waits up to $1 tenths of a second for the command that follows to succeed.
wait_for() {
    local tries="$1"; shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

start_desktop() {
    if ! xvfb_start "$1"; then
        echo "window manager: the virtual X server did not start" >&2
        return 1
    fi
    display="$XVFB_DISPLAY"
    DISPLAY="$display" openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    # The window manager is running once it names its check window on the root window.
    if ! wait_for 100 sh -c "DISPLAY='$display' timeout 2 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
                                grep -q 'window id'"; then
        echo "window manager: openbox did not start" >&2
        cat "$work/openbox.log" >&2
        return 1
    fi
}

# Prints the frame of window $1 as "left top width height": the client area from xwininfo grown
# by the frame extents that the window manager sets on it; fails while they are not set.
frame_of() {
    local info extents x y w h l r t b
    info="$(DISPLAY="$display" timeout 5 xwininfo -id "$1" 2>/dev/null)" || return 1
    x="$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")"
    y="$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")"
    w="$(sed -n 's/^ *Width: *//p' <<<"$info")"
    h="$(sed -n 's/^ *Height: *//p' <<<"$info")"
    extents="$(DISPLAY="$display" timeout 5 xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null)" ||
        return 1
    read -r l r t b < <(sed -n 's/.*= *//p' <<<"$extents" | tr -d ',')
    [ -n "$x" ] && [ -n "$b" ] || return 1
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b)) $w $h"
}

# Waits until the frame of window $1 has kept its place for half a second; prints it.
settled_frame() {
    local last="" now same=0
    for _ in $(seq 100); do
        if now="$(frame_of "$1")"; then
            if [ "$now" = "$last" ]; then
                same=$((same + 1))
                if [ "$same" -ge 5 ]; then
                    echo "$now"
                    return 0
                fi
            else
                same=0
                last="$now"
            fi
        fi
        sleep 0.1
    done
    [ -n "$last" ] && echo "$last"
    return 1
}

# Sets the desktop's free area, as a panel would through the window manager.
set_work_area() {
    DISPLAY="$display" timeout 5 xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$1"
}

# Waits up to 10 seconds until the frame of window $1 lies inside the area "$2"; prints the last
# frame seen.
wait_frame() {
    local now=""
    for _ in $(seq 100); do
        if now="$(frame_of "$1")" && inside "$now" "$2"; then
            echo "$now"
            return 0
        fi
        sleep 0.1
    done
    echo "${now:-none}"
    return 1
}

# Checks that frame "$1" (left top width height ...) lies inside the area "$2" (left top width
# height).
inside() {
    local fx fy fw fh ax ay aw ah
    read -r fx fy fw fh _ <<<"$1"
    read -r ax ay aw ah <<<"$2"
    [ "$fx" -ge "$ax" ] && [ "$fy" -ge "$ay" ] && [ $((fx + fw)) -le $((ax + aw)) ] &&
        [ $((fy + fh)) -le $((ay + ah)) ]
}

# One case: $1 its name, $2 the screen size, $3 the scale factor, $4 what the laid-out window
# checks ("laid-out" or "fitted").
run_case() {
    local name="$1" size="$2" scale="$3" expect="$4" id frame ok=0
    local width="${size%x*}" height="${size#*x}"
    start_desktop "$size" || { stop; return 1; }
    (cd "$assets" && DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
        exec "$program") >"$work/program.log" 2>&1 &
    program_pid=$!
    if ! id="$(DISPLAY="$display" timeout 30 xdotool search --sync --onlyvisible \
                   --name '^Numerical trigonometry$' 2>/dev/null | head -n1)" || [ -z "$id" ]; then
        echo "window manager, $name: no window appeared; the program said:" >&2
        cat "$work/program.log" >&2
        save_screen "$name"
        stop
        return 1
    fi
    if ! frame="$(settled_frame "$id")"; then
        echo "window manager, $name: the frame did not settle (last: ${frame:-none})" >&2
        ok=1
    elif ! inside "$frame" "0 0 $width $height"; then
        echo "window manager, $name: frame (left top width height client-width client-height)" \
            "$frame runs off the $size screen" >&2
        ok=1
    else
        echo "window manager, $name: frame $frame inside $size"
    fi
    local fx fy fw fh cw first="$frame"
    read -r fx fy fw fh cw _ <<<"$frame"
    if [ "$ok" -eq 0 ] && [ "$expect" = laid-out ]; then
        # As laid out: the frame at 114,104 and the client area 1279 wide.
        if [ "$fx" -ne 114 ] || [ "$fy" -ne 104 ] || [ "$cw" -ne 1279 ]; then
            echo "window manager, $name: not as laid out: frame at $fx,$fy, client $cw wide" >&2
            ok=1
        fi
    elif [ "$ok" -eq 0 ]; then
        # Cut to the screen: no more than a few pixels of it left unused beside the frame.
        if [ $((width - fw)) -gt 4 ]; then
            echo "window manager, $name: frame $fw wide on a screen $width wide" >&2
            ok=1
        fi
    fi

    # A panel takes the top 100 pixels: the window moves below it, cut where it must be. When
    # the panel is gone, the window is as it first was again, but for its place.
    if [ "$ok" -eq 0 ]; then
        set_work_area "0,100,$width,$((height - 100))"
        if ! frame="$(wait_frame "$id" "0 100 $width $((height - 100))")"; then
            echo "window manager, $name: with a panel 100 pixels high, the frame $frame" \
                "does not lie below it" >&2
            ok=1
        else
            echo "window manager, $name: below a panel, frame $frame"
        fi
    fi
    if [ "$ok" -eq 0 ]; then
        set_work_area "0,0,$width,$height"
        local now=""
        for _ in $(seq 100); do
            now="$(frame_of "$id")" && read -r _ _ fw fh _ <<<"$now" &&
                [ "$fw $fh" = "$(cut -d' ' -f3,4 <<<"$first")" ] && break
            now="${now:-?} (still)"
            sleep 0.1
        done
        if [[ "$now" == *still* ]]; then
            echo "window manager, $name: with the panel gone, the frame $now is not the" \
                "size it first was ($first)" >&2
            ok=1
        else
            echo "window manager, $name: the panel gone, frame $now"
        fi
    fi

    [ "$ok" -eq 0 ] || save_screen "$name"
    [ -z "${KESTRIN1_SHOTS:-}" ] || save_screen "$name" "$KESTRIN1_SHOTS"
    stop
    return "$ok"
}

status=0
run_case "1920x1080" 1920x1080 1 laid-out || status=1
run_case "1024x768" 1024x768 1 fitted || status=1
run_case "1600x1000-scale-1.5" 1600x1000 1.5 fitted || status=1
run_case "1366x768-scale-1.25" 1366x768 1.25 fitted || status=1
exit "$status"
