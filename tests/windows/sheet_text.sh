#!/usr/bin/env bash
# The same sheet and key from the Windows build under Wine and from the desktop build: the text
# pdftotext reads from each, page for page, is the same; and the Windows program's command line
# refuses as the desktop's does (CTest: tests/windows).
#   sheet_text.sh DESKTOP_PROGRAM WINDOWS_PROGRAM
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../skip.sh
source "$here/../skip.sh"
desktop="${1:?usage: sheet_text.sh DESKTOP_PROGRAM WINDOWS_PROGRAM}" windows="${2:?}"
[ -x "$desktop" ] ||
    skip "the desktop build's $desktop is missing: tools/windows builds it (cmake --build --preset default --target kestrin1-sheets)"
command -v pdftotext >/dev/null || skip "pdftotext is missing: install poppler-utils"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
# Two sheets: every type on A4 with the key after the forms, and the oblique ones on Letter at
# another scale with the key in a file of its own.
compare() {
    local name="$1"
    shift
    mkdir -p "$work/desktop" "$work/windows"
    (unset QT_QPA_PLATFORM; export XDG_RUNTIME_DIR="$work" LC_ALL=C.UTF-8
        "$desktop" "$@" -o "$work/desktop/sheet.pdf" --key "$work/desktop/key.pdf")
    "$here/../../tools/wine-run" "$windows" "$@" -o "Z:${work//\//\\}\\windows\\sheet.pdf" \
        --key "Z:${work//\//\\}\\windows\\key.pdf"
    for pdf in sheet.pdf key.pdf; do
        pdftotext -layout -enc UTF-8 "$work/desktop/$pdf" "$work/desktop.txt"
        pdftotext -layout -enc UTF-8 "$work/windows/$pdf" "$work/windows.txt"
        if cmp -s "$work/desktop.txt" "$work/windows.txt"; then
            echo "$name, $pdf: the Windows build agrees with the desktop build on $(wc -l <"$work/desktop.txt") lines"
        else
            echo "$name, $pdf: the Windows build differs from the desktop build:" >&2
            diff "$work/desktop.txt" "$work/windows.txt" | head -n 20 >&2
            status=1
        fi
    done
    rm -rf "$work/desktop" "$work/windows"
}
compare "every type" --types 0,1,2,3,4 --count 20 --forms 3 --code K7Q2M --paper a4
compare "oblique" --types 3,4 --count 12 --forms 2 --code 23XYZ --paper letter --scale 3.5

# A refused option: one line on the standard error, exit status 2 and no file; the version on the
# standard output.
mkdir -p "$work/refused"
refused=0
"$here/../../tools/wine-run" "$windows" --count 0 -o "Z:${work//\//\\}\\refused\\sheet.pdf" \
    >"$work/out.txt" 2>"$work/err.txt" || refused=$?
if [ "$refused" -ne 2 ] || [ "$(tr -d '\r' <"$work/err.txt")" != 'kestrin1-sheets: --count "0": a sheet holds 1 to 40 exercises' ] ||
    [ -n "$(ls -A "$work/refused")" ]; then
    echo "--count 0: exit status $refused, said \"$(cat "$work/err.txt")\", left: $(ls -A "$work/refused")" >&2
    status=1
else
    echo "--count 0: refused in one line with exit status 2, no file left"
fi
version="$("$here/../../tools/wine-run" "$windows" --version | tr -d '\r')"
[ "$version" = "$("$desktop" --version)" ] || { echo "--version: \"$version\"" >&2; status=1; }
exit "$status"
