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
need Xvfb xdotool xclip import awk python3
output_dir="${KESTRIN1_TEST_OUTPUT:-$work}"

root="$work/root"
install_into "$root"
desktop="$root$datadir/applications/$app_id.desktop"
exec_line="$(desktop_value "$desktop" Exec | sed 's/ %[fFuUdDnNickvm]//g')"
folder="$(desktop_value "$desktop" Path)"
[ -n "$exec_line" ] && [ -n "$folder" ] || fail "the desktop entry has no Exec= or no Path="
program="$root$exec_line"
folder="$root$folder"

# shellcheck source=../../tools/lib/xvfb.sh
source "$source_dir/tools/lib/xvfb.sh"
# shellcheck source=../../tools/lib/kestrin1_driver.sh
source "$source_dir/tools/lib/kestrin1_driver.sh"
driver_layout "$source_dir/app/kestrin1.ui" || fail "the form's layout could not be read"

xvfb_start 1400x800x24 || fail "Xvfb did not start"
cleanup_steps+=("xvfb_stop")
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY

program_pid=""

stop_program() {
    [ -n "$program_pid" ] || return 0
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
}
cleanup_steps+=("stop_program")

# Starts the program in a folder and waits for its main window.
start_program() {
    (cd "$1" && exec "$program") >"$work/program.log" 2>&1 &
    program_pid=$!
    driver_wait_for_window 30 --pid "$program_pid" ||
        { cat "$work/program.log" >&2; fail "the main window did not appear"; }
}

# Saves the screen for the report and fails; a failure's screen is kept under a name of its
# own, so a later run does not overwrite it.
fail_with_screen() {
    xvfb_failure_shot "$output_dir" installed_program-failure || true
    fail "$*"
}
driver_fail=fail_with_screen

visible_windows() {
    xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l
}

table_cell() {
    driver_table_cell "$1" "$work/cell-$2.rgb"
    echo "$work/cell-$2.rgb"
}

same() { cmp -s "$1" "$2"; }

# --- From the entry's folder: one right answer, one false. ---
start_program "$folder"
[ "$(driver_result_pixels "$driver_green")" -eq 0 ] &&
    [ "$(driver_result_pixels "$driver_red")" -eq 0 ] ||
    fail_with_screen "the result box is not empty at start-up"

driver_click btTest # Start
# A Pythagorean exercise gives two of the sides and asks the third.
driver_read_sides ||
    fail_with_screen "expected two given sides and one open, read AC='${driver_sides[0]}' BC='${driver_sides[1]}' AB='${driver_sides[2]}'"
answer="$(driver_right_answer .)"
driver_click "${driver_side_fields[driver_open]}"
xdotool type --delay 20 "$answer"
driver_click btTest # Check
driver_wait_for_result "$driver_green" "correct.png after the answer $answer"
[ "$(driver_result_pixels "$driver_red")" -eq 0 ] || fail_with_screen "red in the result box after a right answer"
[ "$(visible_windows)" -eq 1 ] || fail_with_screen "a second window appeared after the right answer"

# Exercises and Correct both read 1, False reads 0.
exercises_1="$(table_cell 0 exercises-1)"
correct_1="$(table_cell 1 correct-1)"
false_1="$(table_cell 2 false-1)"
same "$correct_1" "$exercises_1" || fail_with_screen "Correct does not read as Exercises (1)"
! same "$correct_1" "$false_1" || fail_with_screen "Correct reads as False after a right answer"

driver_click btTest # Next
for _ in $(seq 50); do
    [ "$(driver_result_pixels "$driver_green")" -eq 0 ] && break
    sleep 0.1
done
[ "$(driver_result_pixels "$driver_green")" -eq 0 ] || fail_with_screen "Next left the result picture"
# Next gives the asked side the focus.
xdotool type --delay 20 -- "-1"
driver_click btTest # Check
driver_wait_for_result "$driver_red" "false.png after the answer -1"
[ "$(driver_result_pixels "$driver_green")" -eq 0 ] || fail_with_screen "green in the result box after a false answer"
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
driver_click btTest # Start, which gives the asked side the focus
xdotool type --delay 20 -- "-1"
driver_click btTest # Check
driver_wait_for_result "$driver_red" "false.png from the installed data folder, started from an empty folder"
[ "$(visible_windows)" -eq 1 ] || fail_with_screen "an error was shown from an empty folder"
stop_program

# --- A copy of the program with no data folder beside it: the check says what is missing. ---
mkdir -p "$work/lone/bin"
cp "$program" "$work/lone/bin/"
program="$work/lone/bin/$(basename "$program")"
start_program "$work/empty"
driver_click btTest # Start
driver_click btTest # Check
for _ in $(seq 50); do
    [ "$(visible_windows)" -ge 2 ] && break
    sleep 0.1
done
[ "$(visible_windows)" -ge 2 ] ||
    fail_with_screen "no error was shown for the missing picture without a data folder"
[ "$(driver_result_pixels "$driver_red")" -eq 0 ] &&
    [ "$(driver_result_pixels "$driver_green")" -eq 0 ] ||
    fail_with_screen "a result picture was shown without the picture files"
stop_program

echo "PASS: correct.png and false.png load from Path=$folder and from the data folder beside" \
    "bin/, and the right answer $answer counts"
