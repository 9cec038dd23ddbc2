# The installer and the zip tried as a user meets them, for tools/windows: each in a fresh Wine
# prefix on the virtual X screen in DISPLAY, the program driven with xdotool and read from the
# screen (tools/lib/kestrin1_driver.sh, which finds the controls from the form). Every wait has a
# timeout.
# shellcheck shell=bash

# build, wine_root, failures, new_prefix
# shellcheck source=windows_wine.sh
source "$(dirname "${BASH_SOURCE[0]}")/windows_wine.sh"
# shellcheck source=kestrin1_driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/kestrin1_driver.sh"
# Wine's clipboard (which Wine hands to X) and painting are slower than X's.
driver_copy_tries=30
driver_result_tries=100
driver_fail=user_fail

user_fail() {
    echo "FAIL ($user_stage): $*" >&2
    # Two failures may come in the same second.
    xvfb_failure_shot "$failures" "$user_stage-$RANDOM"
    return 1
}

# A whole Pythagorean exercise in the window just started: Start, the open side typed with the
# decimal separator $1, Check; the result box must show correct.png and the evaluation table
# count it (with the other separator the entry would be refused or read as another number); then
# the window is saved as $2.
exercise() {
    local separator="$1" screenshot="$2" answer
    # Read here, once the packages are installed.
    driver_layout "$repo_root/app/kestrin1.ui" || { user_fail "the form could not be read"; return 1; }
    driver_wait_for_window 90 || { user_fail "the main window did not appear"; return 1; }
    # The window paints once it is mapped; the first click waits for that.
    sleep 2
    [ "$(driver_result_pixels "$driver_green")" -eq 0 ] &&
        [ "$(driver_result_pixels "$driver_red")" -eq 0 ] ||
        { user_fail "the result box is not empty at start-up"; return 1; }
    driver_click btTest # Start
    sleep 1
    # A Pythagorean exercise gives two of the sides and asks the third.
    driver_read_sides || {
        user_fail "expected two given sides and one open, read AC='${driver_sides[0]}' BC='${driver_sides[1]}' AB='${driver_sides[2]}'"
        return 1
    }
    answer="$(driver_right_answer "$separator")"
    driver_click "${driver_side_fields[driver_open]}"
    timeout 20 xdotool type --delay 30 "$answer"
    driver_click btTest # Check
    driver_wait_for_result "$driver_green" "correct.png after the answer $answer" || return 1
    [ "$(driver_result_pixels "$driver_red")" -eq 0 ] ||
        { user_fail "red in the result box after a right answer"; return 1; }
    local exercises="$user_work/cell-exercises.rgb" correct="$user_work/cell-correct.rgb"
    local wrong="$user_work/cell-false.rgb"
    driver_table_cell 0 "$exercises"
    driver_table_cell 1 "$correct"
    driver_table_cell 2 "$wrong"
    cmp -s "$correct" "$exercises" || { user_fail "Correct does not read as Exercises (1)"; return 1; }
    ! cmp -s "$correct" "$wrong" || { user_fail "Correct reads as False after a right answer"; return 1; }
    # The answer field loses its text cursor, so that the picture is the same every time.
    driver_click StaticText1
    sleep 0.5
    mkdir -p "$(dirname "$screenshot")"
    # shellcheck disable=SC2034
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(timeout 10 xdotool getwindowgeometry --shell "$driver_window")"
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" "$screenshot"
    echo "$user_stage: the answer $answer was counted correct; screenshot $screenshot"
}

# Closes the program as a Windows user would, with Alt+F4 (the system's, not the program's), and
# waits for the process $1 that started it to end.
close_program() {
    local pid="$1"
    timeout 10 xdotool key alt+F4
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
        sleep 0.2
    done
    user_fail "the program did not close on Alt+F4"
}

# Everything under drive_c but the temporary folders, and the uninstall entries, for a before
# and after.
prefix_contents() {
    (cd "$WINEPREFIX/drive_c" && find . -path '*/Temp' -prune -o -print | sort)
}

# The teacher's program $1 writes a sheet and its key from the command line, from an empty
# working folder, into a folder whose name is not ASCII.
write_sheet() {
    local program="$1" out="$user_work/Blätter"
    mkdir -p "$out" "$user_work/sheets-empty"
    (cd "$user_work/sheets-empty" && unset WINEPATH &&
        exec timeout 300 wine "$program" --types 0,3,4 --count 5 --forms 2 --code K7Q2M \
            -o "Z:${out//\//\\}\\sheet.pdf" --key "Z:${out//\//\\}\\key.pdf") \
        >"$user_work/sheets.log" 2>&1 || { user_fail "kestrin1-sheets failed: $(cat "$user_work/sheets.log")"; return 1; }
    for pdf in sheet.pdf key.pdf; do
        [ "$(head -c 5 "$out/$pdf")" = "%PDF-" ] || { user_fail "kestrin1-sheets wrote no $pdf"; return 1; }
    done
}

# In a fresh prefix: the installer run silently installs per machine into Program Files with a
# Start-menu entry and an entry in the list of installed programs; the entry starts the program,
# which takes a whole exercise with the decimal comma of German regional settings; the uninstaller
# leaves nothing behind.
try_installer() {
    local installer="$1" version="$2"
    user_stage=installer
    user_work="$(mktemp -d)"
    new_prefix "$wine_root/installer" || return 1
    local ok=0 key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrin1'
    local programs="$WINEPREFIX/drive_c/Program Files/Kestrin1"
    local shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kestrin1.lnk"
    local sheets_shortcut="${shortcut%.lnk} sheets.lnk"
    timeout 60 wine reg add 'HKCU\Control Panel\International' /v sDecimal /t REG_SZ /d , /f >/dev/null &&
        timeout 60 wine reg add 'HKCU\Control Panel\International' /v sThousand /t REG_SZ /d . /f >/dev/null ||
        { user_fail "the regional settings could not be set"; return 1; }
    prefix_contents >"$user_work/before"
    timeout 300 wine "$installer" /S || { user_fail "the silent install failed"; return 1; }
    timeout 120 wineserver -w || true
    [ -f "$programs/kestrin1.exe" ] && [ -f "$programs/correct.png" ] && [ -f "$programs/false.png" ] &&
        [ -f "$programs/platforms/qwindows.dll" ] && [ -f "$programs/Uninstall.exe" ] ||
        { user_fail "the program is not installed in Program Files"; return 1; }
    [ -f "$shortcut" ] || { user_fail "no Start-menu entry"; return 1; }
    [ -f "$programs/kestrin1-sheets.exe" ] && [ -f "$sheets_shortcut" ] ||
        { user_fail "the teacher's program or its Start-menu entry is not installed"; return 1; }
    write_sheet "$programs/kestrin1-sheets.exe" || return 1
    local entry
    entry="$(timeout 60 wine reg query "$key" 2>/dev/null | tr -d '\r')"
    for value in "DisplayName    REG_SZ    Kestrin1" "DisplayVersion    REG_SZ    $version" \
        "Publisher    REG_SZ    the Kestrin1 developers"; do
        grep -qF "$value" <<<"$entry" || { user_fail "the installed-programs entry lacks '$value'"; ok=1; }
    done
    [ "$ok" -eq 0 ] || return 1

    # From the Start menu, as the pupil starts it.
    (cd "$user_work" && exec timeout 600 wine start /wait /unix "$shortcut") \
        >"$user_work/program.log" 2>&1 &
    local program_pid=$!
    exercise , "$build/screenshots/windows-installed.png" && close_program "$program_pid" || ok=1
    end_prefix

    timeout 120 wine "$programs/Uninstall.exe" /S || { user_fail "the silent uninstall failed"; return 1; }
    # The uninstaller runs from a copy in the temporary folder, and the wait is for that copy.
    timeout 120 wineserver -w || true
    if timeout 60 wine reg query "$key" >/dev/null 2>&1; then
        user_fail "the installed-programs entry is still there"
        ok=1
    fi
    prefix_contents >"$user_work/after"
    if ! diff "$user_work/before" "$user_work/after" >"$user_work/left"; then
        user_fail "the uninstaller left this behind or took this away: $(cat "$user_work/left")"
        ok=1
    fi
    end_prefix
    rm -rf "$user_work"
    [ "$ok" -eq 0 ] && echo "installer: installed, started from the Start menu, exercise passed, uninstalled without a trace"
    return "$ok"
}

# In a fresh prefix, the zip unpacked into a folder with a Greek and German name and no Qt on the
# path; started from an empty working folder, the program finds its pictures beside itself and
# takes the same exercise, with the decimal point of the default regional settings.
try_zip() {
    local zip_file="$1"
    user_stage=zip
    user_work="$(mktemp -d)"
    new_prefix "$wine_root/zip" || return 1
    local ok=0 folder="$user_work/Übungen Πρόγραμμα"
    mkdir -p "$folder" "$user_work/empty"
    unzip -q "$zip_file" -d "$folder" || { user_fail "the zip does not unpack"; return 1; }
    write_sheet "$folder/Kestrin1/kestrin1-sheets.exe" || return 1
    (cd "$user_work/empty" && unset WINEPATH && exec timeout 600 wine "$folder/Kestrin1/kestrin1.exe") \
        >"$user_work/program.log" 2>&1 &
    local program_pid=$!
    exercise . "$build/screenshots/windows-portable.png" && close_program "$program_pid" || ok=1
    end_prefix
    rm -rf "$user_work"
    [ "$ok" -eq 0 ] && echo "zip: unpacked, started from an empty folder, exercise passed"
    return "$ok"
}
