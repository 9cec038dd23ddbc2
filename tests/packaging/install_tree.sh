#!/usr/bin/env bash
# An install into a staging root holds exactly the two programs, the pupil's pictures, the icon
# in every size, the desktop entries, the metainfo, the licence, the changelog and the manual
# pages, each in its place; the installed teacher's program writes a sheet without a display.
set -euo pipefail
source "$(dirname "$0")/common.sh"

root="$work/root"
install_into "$root"

expected=(
    "$bindir/kestrin1"
    "$bindir/kestrin1-sheets"
    "$datadir/kestrin1/correct.png"
    "$datadir/kestrin1/false.png"
    "$datadir/icons/hicolor/scalable/apps/kestrin1.svg"
    "$datadir/applications/$app_id.desktop"
    "$datadir/applications/$sheets_app_id.desktop"
    "$datadir/metainfo/$app_id.metainfo.xml"
    "$docdir/copyright"
    "$docdir/changelog.gz"
    "$mandir/man1/kestrin1.1.gz"
    "$mandir/man1/kestrin1-sheets.1.gz"
)
sizes=(256 128 64 48 32 16)
for size in "${sizes[@]}"; do
    expected+=("$datadir/icons/hicolor/${size}x${size}/apps/kestrin1.png")
done

printf '%s\n' "${expected[@]}" | sort >"$work/expected"
(cd "$root" && find . ! -type d | sed 's|^\.||' | sort) >"$work/installed"
if ! diff -u "$work/expected" "$work/installed"; then
    fail "the installed files differ from the expected ones (- expected, + installed)"
fi

for program in kestrin1 kestrin1-sheets; do
    [ -x "$root$bindir/$program" ] || fail "$bindir/$program is not executable"
done

# The pictures the program reads and the icons are the committed ones, unchanged.
for picture in correct.png false.png; do
    cmp -s "$source_dir/assets/$picture" "$root$datadir/kestrin1/$picture" ||
        fail "$datadir/kestrin1/$picture differs from assets/$picture"
done
cmp -s "$source_dir/assets/kestrin1.svg" "$root$datadir/icons/hicolor/scalable/apps/kestrin1.svg" ||
    fail "the scalable icon differs from assets/kestrin1.svg"
# The changelog is the committed one; the manual page was written for this prefix.
gzip -dc "$root$docdir/changelog.gz" | cmp -s - "$source_dir/assets/changelog.Debian" ||
    fail "$docdir/changelog.gz is not assets/changelog.Debian"
for program in kestrin1 kestrin1-sheets; do
    gzip -dc "$root$mandir/man1/$program.1.gz" | grep -q '@' &&
        fail "the manual page of $program keeps a name that was not filled in"
done
page="$(gzip -dc "$root$mandir/man1/kestrin1.1.gz")"
grep -qF "$datadir/kestrin1" <<<"$page" || fail "the manual page does not name $datadir/kestrin1"
for size in "${sizes[@]}"; do
    icon="$root$datadir/icons/hicolor/${size}x${size}/apps/kestrin1.png"
    read -r width height colour_type < <(png_header "$icon")
    [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
        fail "the ${size}x${size} icon is ${width}x${height}"
    [ "$colour_type" = 6 ] || fail "the ${size}x${size} icon is not RGBA (colour type $colour_type)"
done

sheet="$work/sheet.pdf"
(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
    XDG_RUNTIME_DIR="$work" "$root$bindir/kestrin1-sheets" --types 0,4 --count 3 -o "$sheet") ||
    fail "the installed kestrin1-sheets could not write a sheet"
[ "$(head -c 5 "$sheet")" = "%PDF-" ] || fail "the installed kestrin1-sheets wrote no PDF"

echo "PASS: ${#expected[@]} files in place"
