# Drives Kestrin1's main window on an X screen with xdotool, for the installed-program test and
# for the Windows program tried as a user. The controls are found from the form's layout
# (app/kestrin1.ui); an edit field is read through the clipboard, the result box and the
# evaluation table from the screen. Every call has a timeout.
#
#   driver_layout FORM
#       reads the title and the widgets' rectangles from the form, once
#   driver_wait_for_window SECONDS [xdotool search options...]
#       waits for the main window, sets driver_window and the origin of its client area (the
#       central widget under the menu bar); returns 1 when it did not appear
#   driver_click WIDGET                  clicks the middle of a widget of the form
#   driver_field_text WIDGET             prints an edit field's text; empty if the field is
#   driver_result_pixels COLOUR          how many pixels of the result box have the colour
#   driver_wait_for_result COLOUR NAME   waits for the result box to show the colour
#   driver_table_cell ROW FILE           saves the raw pixels of the value cell of an evaluation
#                                        table row (0 Exercises, 1 Correct, 2 False) as FILE
#   driver_read_sides                    reads the three sides of a right triangle into
#                                        driver_sides (AC, BC, AB) and the open one's index into
#                                        driver_open; returns 1 unless two are given
#   driver_right_answer SEPARATOR        prints the open side to three places
#
# Settings: driver_fail, the function a failed wait calls with its message (its return value is
# the wait's); driver_copy_tries and driver_result_tries, the waits in tenths of a second.
#
# Needs python3, xdotool, xclip and ImageMagick's import.
# shellcheck shell=bash

driver_fail=driver_say
driver_copy_tries=15
driver_result_tries=50
# Colours of the two discs, as the SVG sources give them.
# shellcheck disable=SC2034 # read by the scripts that source this
driver_green="srgb(46,157,58)"
# shellcheck disable=SC2034
driver_red="srgb(211,47,47)"
# The answer fields of the first triangle: sides AC, BC and AB.
driver_side_fields=(edT1ac edT1bc edT1ab)

declare -gA driver_rect=()
driver_title=""
driver_client_height=0
driver_window=""
driver_origin_x=0
driver_origin_y=0

driver_say() {
    echo "$*" >&2
    return 1
}

driver_layout() {
    local kind name rest
    driver_rect=()
    while read -r kind name rest; do
        case "$kind" in
            title) driver_title="$name${rest:+ $rest}" ;;
            client) driver_client_height="$name" ;;
            widget) driver_rect[$name]="$rest" ;;
        esac
    done < <(python3 - "$1" <<'EOF'
import sys
import xml.etree.ElementTree as ET

form = ET.parse(sys.argv[1]).getroot().find("widget")


def rect(widget):
    r = widget.find("property[@name='geometry']/rect")
    return None if r is None else [int(r.find(k).text) for k in ("x", "y", "width", "height")]


print("title", form.find("property[@name='windowTitle']/string").text)
menu = form.find("widget[@class='QMenuBar']")
# The central widget fills the window below the menu bar.
print("client", rect(form)[3] - rect(menu)[3])
for widget in form.find("widget[@class='QWidget']").iter("widget"):
    r = rect(widget)
    if r and widget.get("name"):
        print("widget", widget.get("name"), *r)
EOF
    )
    [ -n "$driver_title" ] && [ "$driver_client_height" -gt 0 ] && [ -n "${driver_rect[btTest]:-}" ] ||
        { echo "the form $1 could not be read" >&2; return 1; }
}

driver_wait_for_window() {
    local seconds="$1"
    shift
    driver_window="$(timeout "$seconds" xdotool search --sync --onlyvisible "$@" \
        --name "^$driver_title\$" | head -n1)" || true
    [ -n "$driver_window" ] || return 1
    # shellcheck disable=SC2034 # all set by the eval, not all used
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(timeout 10 xdotool getwindowgeometry --shell "$driver_window")"
    # The client area is the bottom of the window, under the menu bar.
    driver_origin_x=$X
    driver_origin_y=$((Y + HEIGHT - driver_client_height))
}

# Sets x, y, w and h to the widget's rectangle on the screen.
driver_widget() {
    local r="${driver_rect[$1]:-}"
    [ -n "$r" ] || { echo "the form has no widget $1" >&2; return 1; }
    read -r x y w h <<<"$r"
    x=$((driver_origin_x + x))
    y=$((driver_origin_y + y))
}

driver_click() {
    local x y w h
    driver_widget "$1" || return 1
    timeout 10 xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}

# A marker put on the clipboard first tells an empty field from a copy not yet there.
driver_field_text() {
    local marker="kestrin1-no-copy-$RANDOM" text="" _
    printf '%s' "$marker" | timeout 10 xclip -selection clipboard -i >/dev/null 2>&1
    driver_click "$1"
    timeout 10 xdotool key ctrl+a ctrl+c
    for _ in $(seq "$driver_copy_tries"); do
        text="$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" || text="$marker"
        [ "$text" != "$marker" ] && break
        sleep 0.1
    done
    [ "$text" = "$marker" ] && text=""
    printf '%s' "$text"
}

driver_result_pixels() {
    local x y w h
    driver_widget imEval || return 1
    timeout 20 import -window root -crop "${w}x$h+$x+$y" txt:- | grep -cF "$1" || true
}

# Most of the disc: the box is 31 by 31.
driver_wait_for_result() {
    local colour="$1" name="$2" _
    for _ in $(seq "$driver_result_tries"); do
        [ "$(driver_result_pixels "$colour")" -gt 250 ] && return 0
        sleep 0.1
    done
    "$driver_fail" "the result box does not show $name"
}

# The table's inner division is the window's own (setUpEvaluationTable), not the form's: a
# title column 96 wide, a value column 62 wide, four rows sharing the height inside a 1-pixel
# frame. The crop keeps clear of the grid lines.
driver_table_cell() {
    local row="$1" file="$2" x y w h
    driver_widget sgEval || return 1
    local row_height=$(((h - 2) / 4))
    timeout 20 import -window root \
        -crop "$((62 - 8))x$((row_height - 10))+$((x + 1 + 96 + 4))+$((y + 1 + 4 + row_height * row))" \
        "rgb:$file"
}

driver_read_sides() {
    local field i given=0
    driver_sides=()
    driver_open=-1
    for field in "${driver_side_fields[@]}"; do
        driver_sides+=("$(driver_field_text "$field")")
    done
    for i in 0 1 2; do
        if [ -z "${driver_sides[i]}" ]; then
            driver_open=$i
        else
            given=$((given + 1))
        fi
    done
    [ "$given" -eq 2 ] && [ "$driver_open" -ge 0 ]
}

# The sides may be written with either separator.
driver_right_answer() {
    local answer
    answer="$(awk -v ac="${driver_sides[0]/,/.}" -v bc="${driver_sides[1]/,/.}" \
        -v ab="${driver_sides[2]/,/.}" -v open="$driver_open" 'BEGIN {
        if (open == 2) v = sqrt(ac * ac + bc * bc)
        else if (open == 1) v = sqrt(ab * ab - ac * ac)
        else v = sqrt(ab * ab - bc * bc)
        printf "%.3f", v }')"
    printf '%s' "${answer/./$1}"
}
