#!/usr/bin/env bash
# Starts the installed program the way its desktop entry does (the Exec= program in the Path=
# folder, both moved into the staging root) on a virtual X screen and takes two Pythagorean
# exercises through the window: the first answered right, the second answered -1, which no
# exercise has (an empty answer is right where the asked side is 0). The result box
# must show correct.png and then false.png, and the evaluation table must count the right
# answer. Started from an empty folder, the program finds the pictures in the data folder
# beside its own; a copy of the program without that folder must report the missing picture.
set -euo pipefail
source "$(dirname "$0")/common.sh"
need Xvfb xdotool xclip import awk
output_dir="${KESTRIN1_TEST_OUTPUT:-$work}"
# A failure's screen is kept under a name of its own, so a later run does not overwrite it.
failure_png="$output_dir/installed_program-failure-$(date +%Y%m%d-%H%M%S)-$$.png"

root="$work/root"
install_into "$root"
desktop="$root$datadir/applications/$app_id.desktop"
exec_line="$(desktop_value "$desktop" Exec | sed 's/ %[fFuUdDnNickvm]//g')"
folder="$(desktop_value "$desktop" Path)"
[ -n "$exec_line" ] && [ -n "$folder" ] || fail "the desktop entry has no Exec= or no Path="
program="$root$exec_line"
folder="$root$folder"

# Colours of the two discs, as the SVG sources give them.
green="srgb(46,157,58)"
red="srgb(211,47,47)"

exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1400x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec {display_fd}>&-
cleanup_steps+=("kill $xvfb_pid; wait $xvfb_pid")
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY

program_pid=""
origin_x=0
origin_y=0

stop_program() {
    [ -n "$program_pid" ] || return 0
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
}
cleanup_steps+=("stop_program")

# Starts the program in a folder and waits for its main window; control positions below are
# relative to the window's client area, which lies under the menu bar and is 635 high.
start_program() {
    (cd "$1" && exec "$program") >"$work/program.log" 2>&1 &
    program_pid=$!
    local id
    id="$(timeout 30 xdotool search --sync --onlyvisible --pid "$program_pid" \
        --name '^Numerical trigonometry$' | head -n1)" || true
    [ -n "$id" ] || { cat "$work/program.log" >&2; fail "the main window did not appear"; }
    # shellcheck disable=SC2034 # all set by the eval, not all used
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$id")"
    origin_x=$X
    origin_y=$((Y + HEIGHT - 635))
}

click() {
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click 1
}

click_button() { click 1223 610; }

# Saves the screen for the report and fails.
fail_with_screen() {
    import -window root "$failure_png" 2>/dev/null || true
    fail "$* (screen saved as $failure_png)"
}

visible_windows() {
    xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l
}

# The text of an edit field, copied through the clipboard; empty if the field is. A marker put
# on the clipboard first tells an empty field from a copy that has not arrived yet.
field_text() {
    local marker="kestrin1-no-copy-$RANDOM" text=""
    printf '%s' "$marker" | xclip -selection clipboard -i >/dev/null 2>&1
    click "$1" "$2"
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 15); do
        text="$(xclip -o -selection clipboard 2>/dev/null)" || text="$marker"
        [ "$text" != "$marker" ] && break
        sleep 0.1
    done
    [ "$text" = "$marker" ] && text=""
    printf '%s' "$text"
}

# How many pixels of the result box have the colour.
result_pixels() {
    import -window root -crop "31x31+$((origin_x + 1131))+$((origin_y + 595))" txt:- |
        grep -cF "$1" || true
}

wait_for_result() {
    local colour="$1" name="$2"
    for _ in $(seq 50); do
        [ "$(result_pixels "$colour")" -gt 250 ] && return 0
        sleep 0.1
    done
    fail_with_screen "the result box does not show $name"
}

# The raw pixels of the value cell of an evaluation table row (0 Exercises, 1 Correct, 2 False).
table_cell() {
    import -window root -crop "54x17+$((origin_x + 1033))+$((origin_y + 481 + 27 * $1))" \
        "rgb:$work/cell-$2.rgb"
    echo "$work/cell-$2.rgb"
}

same() { cmp -s "$1" "$2"; }

# --- From the entry's folder: one right answer, one false. ---
start_program "$folder"
[ "$(result_pixels "$green")" -eq 0 ] && [ "$(result_pixels "$red")" -eq 0 ] ||
    fail_with_screen "the result box is not empty at start-up"

click_button # Start
# Side AC, BC and AB; a Pythagorean exercise gives two of them and asks the third.
field_y=(143 191 239)
sides=()
for y in "${field_y[@]}"; do
    sides+=("$(field_text 1058 "$y")")
done
open=-1
given=0
for i in 0 1 2; do
    if [ -z "${sides[i]}" ]; then
        open=$i
    else
        given=$((given + 1))
    fi
done
[ "$given" -eq 2 ] && [ "$open" -ge 0 ] ||
    fail_with_screen "expected two given sides and one open, read AC='${sides[0]}' BC='${sides[1]}' AB='${sides[2]}'"
answer="$(awk -v ac="${sides[0]}" -v bc="${sides[1]}" -v ab="${sides[2]}" -v open="$open" 'BEGIN {
    if (open == 2) v = sqrt(ac * ac + bc * bc)
    else if (open == 1) v = sqrt(ab * ab - ac * ac)
    else v = sqrt(ab * ab - bc * bc)
    printf "%.3f", v }')"
click 1058 "${field_y[open]}"
xdotool type --delay 20 "$answer"
click_button # Check
wait_for_result "$green" "correct.png after the answer $answer"
[ "$(result_pixels "$red")" -eq 0 ] || fail_with_screen "red in the result box after a right answer"
[ "$(visible_windows)" -eq 1 ] || fail_with_screen "a second window appeared after the right answer"

# Exercises and Correct both read 1, False reads 0.
exercises_1="$(table_cell 0 exercises-1)"
correct_1="$(table_cell 1 correct-1)"
false_1="$(table_cell 2 false-1)"
same "$correct_1" "$exercises_1" || fail_with_screen "Correct does not read as Exercises (1)"
! same "$correct_1" "$false_1" || fail_with_screen "Correct reads as False after a right answer"

click_button # Next
for _ in $(seq 50); do
    [ "$(result_pixels "$green")" -eq 0 ] && break
    sleep 0.1
done
[ "$(result_pixels "$green")" -eq 0 ] || fail_with_screen "Next left the result picture"
# Next gives the asked side the focus.
xdotool type --delay 20 -- "-1"
click_button # Check
wait_for_result "$red" "false.png after the answer -1"
[ "$(result_pixels "$green")" -eq 0 ] || fail_with_screen "green in the result box after a false answer"
[ "$(visible_windows)" -eq 1 ] || fail_with_screen "a second window appeared after the false answer"

# Exercises 2; Correct still 1, and False now 1 as well.
exercises_2="$(table_cell 0 exercises-2)"
correct_2="$(table_cell 1 correct-2)"
false_2="$(table_cell 2 false-2)"
same "$correct_2" "$correct_1" || fail_with_screen "the false answer changed Correct"
same "$false_2" "$correct_2" || fail_with_screen "False does not read as Correct (1)"
! same "$exercises_2" "$exercises_1" || fail_with_screen "Exercises did not count the second one"
stop_program

# --- From an empty folder the pictures come from the data folder beside bin/. ---
mkdir "$work/empty"
start_program "$work/empty"
click_button # Start, which gives the asked side the focus
xdotool type --delay 20 -- "-1"
click_button # Check
wait_for_result "$red" "false.png from the installed data folder, started from an empty folder"
[ "$(visible_windows)" -eq 1 ] || fail_with_screen "an error was shown from an empty folder"
stop_program

# --- A copy of the program with no data folder beside it: the check says what is missing. ---
mkdir -p "$work/lone/bin"
cp "$program" "$work/lone/bin/"
program="$work/lone/bin/$(basename "$program")"
start_program "$work/empty"
click_button # Start
click_button # Check
for _ in $(seq 50); do
    [ "$(visible_windows)" -ge 2 ] && break
    sleep 0.1
done
[ "$(visible_windows)" -ge 2 ] ||
    fail_with_screen "no error was shown for the missing picture without a data folder"
[ "$(result_pixels "$red")" -eq 0 ] && [ "$(result_pixels "$green")" -eq 0 ] ||
    fail_with_screen "a result picture was shown without the picture files"
stop_program

echo "PASS: correct.png and false.png load from Path=$folder and from the data folder beside" \
    "bin/, and the right answer $answer counts"
