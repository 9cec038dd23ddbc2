# The installer and the zip tried as a user meets them, for tools/windows: each in a fresh Wine
# prefix on the virtual X screen in DISPLAY, the program driven with xdotool and read from the
# screen. Control positions are relative to the window's client area, which lies under the menu
# bar and is 635 high. Every wait has a timeout.
# shellcheck shell=bash

# Colours of the two discs, as the SVG sources give them.
user_green="srgb(46,157,58)"
user_red="srgb(211,47,47)"
origin_x=0
origin_y=0
window_id=""

user_fail() {
    echo "FAIL ($user_stage): $*" >&2
    save_screen "$user_stage"
    return 1
}

# Waits for the main window of a program just started; sets window_id and the client origin.
wait_for_window() {
    window_id="$(timeout 90 xdotool search --sync --onlyvisible --name '^Numerical trigonometry$' |
        head -n1)" || true
    [ -n "$window_id" ] || { user_fail "the main window did not appear"; return 1; }
    # shellcheck disable=SC2034 # all set by the eval, not all used
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(timeout 10 xdotool getwindowgeometry --shell "$window_id")"
    origin_x=$X
    origin_y=$((Y + HEIGHT - 635))
    # The window paints once it is mapped; the first click waits for that.
    sleep 2
}

click() {
    timeout 10 xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click 1
}

click_button() { click 1223 610; }

program_windows() {
    timeout 10 xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l
}

# The text of an edit field, copied through the clipboard (Wine hands it to X); empty if the
# field is. A marker put on the clipboard first tells an empty field from a copy not yet there.
field_text() {
    local marker="kestrin1-no-copy-$RANDOM" text=""
    printf '%s' "$marker" | timeout 10 xclip -selection clipboard -i >/dev/null 2>&1
    click "$1" "$2"
    timeout 10 xdotool key ctrl+a ctrl+c
    for _ in $(seq 30); do
        text="$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" || text="$marker"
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
    for _ in $(seq 100); do
        [ "$(result_pixels "$colour")" -gt 250 ] && return 0
        sleep 0.1
    done
    user_fail "the result box does not show $name"
}

# The raw pixels of the value cell of an evaluation table row (0 Exercises, 1 Correct, 2 False).
table_cell() {
    import -window root -crop "54x17+$((origin_x + 1033))+$((origin_y + 481 + 27 * $1))" \
        "rgb:$user_work/cell-$2.rgb"
    echo "$user_work/cell-$2.rgb"
}

# A whole Pythagorean exercise in the window just started: Start, the open side typed with the
# decimal separator $1, Check; the result box must show correct.png and the evaluation table
# count it (with the other separator the entry would be refused or read as another number); then
# the window is saved as $2.
exercise() {
    local separator="$1" screenshot="$2" sides=() open=-1 given=0 i y answer
    wait_for_window || return 1
    [ "$(result_pixels "$user_green")" -eq 0 ] && [ "$(result_pixels "$user_red")" -eq 0 ] ||
        { user_fail "the result box is not empty at start-up"; return 1; }
    click_button # Start
    sleep 1
    # Side AC, BC and AB; a Pythagorean exercise gives two of them and asks the third.
    local field_y=(143 191 239)
    for y in "${field_y[@]}"; do
        sides+=("$(field_text 1058 "$y")")
    done
    for i in 0 1 2; do
        if [ -z "${sides[i]}" ]; then
            open=$i
        else
            given=$((given + 1))
        fi
    done
    [ "$given" -eq 2 ] && [ "$open" -ge 0 ] || {
        user_fail "expected two given sides and one open, read AC='${sides[0]}' BC='${sides[1]}' AB='${sides[2]}'"
        return 1
    }
    answer="$(awk -v ac="${sides[0]/,/.}" -v bc="${sides[1]/,/.}" -v ab="${sides[2]/,/.}" \
        -v open="$open" 'BEGIN {
        if (open == 2) v = sqrt(ac * ac + bc * bc)
        else if (open == 1) v = sqrt(ab * ab - ac * ac)
        else v = sqrt(ab * ab - bc * bc)
        printf "%.3f", v }')"
    answer="${answer/./$separator}"
    click 1058 "${field_y[open]}"
    timeout 20 xdotool type --delay 30 "$answer"
    click_button # Check
    wait_for_result "$user_green" "correct.png after the answer $answer" || return 1
    [ "$(result_pixels "$user_red")" -eq 0 ] ||
        { user_fail "red in the result box after a right answer"; return 1; }
    local exercises correct wrong
    exercises="$(table_cell 0 exercises)"
    correct="$(table_cell 1 correct)"
    wrong="$(table_cell 2 false)"
    cmp -s "$correct" "$exercises" || { user_fail "Correct does not read as Exercises (1)"; return 1; }
    ! cmp -s "$correct" "$wrong" || { user_fail "Correct reads as False after a right answer"; return 1; }
    # The answer field loses its text cursor, so that the picture is the same every time.
    click 600 20
    sleep 0.5
    mkdir -p "$(dirname "$screenshot")"
    # shellcheck disable=SC2034
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(timeout 10 xdotool getwindowgeometry --shell "$window_id")"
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
    (cd "$user_work/empty" && unset WINEPATH && exec timeout 600 wine "$folder/Kestrin1/kestrin1.exe") \
        >"$user_work/program.log" 2>&1 &
    local program_pid=$!
    exercise . "$build/screenshots/windows-portable.png" && close_program "$program_pid" || ok=1
    end_prefix
    rm -rf "$user_work"
    [ "$ok" -eq 0 ] && echo "zip: unpacked, started from an empty folder, exercise passed"
    return "$ok"
}
