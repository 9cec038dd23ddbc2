#!/usr/bin/env bash
# An install into a staging root holds exactly the program, its pictures, the icon in every
# size, the desktop entry, the metainfo, the licence, the changelog and the manual page, each in
# its place.
set -euo pipefail
source "$(dirname "$0")/common.sh"

root="$work/root"
install_into "$root"

expected=(
    "$bindir/kestrin1"
    "$datadir/kestrin1/correct.png"
    "$datadir/kestrin1/false.png"
    "$datadir/icons/hicolor/scalable/apps/kestrin1.svg"
    "$datadir/applications/$app_id.desktop"
    "$datadir/metainfo/$app_id.metainfo.xml"
    "$docdir/copyright"
    "$docdir/changelog.gz"
    "$mandir/man1/kestrin1.1.gz"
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

[ -x "$root$bindir/kestrin1" ] || fail "$bindir/kestrin1 is not executable"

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
page="$(gzip -dc "$root$mandir/man1/kestrin1.1.gz")"
grep -q '@' <<<"$page" && fail "the manual page keeps a name that was not filled in"
grep -qF "$datadir/kestrin1" <<<"$page" || fail "the manual page does not name $datadir/kestrin1"
for size in "${sizes[@]}"; do
    icon="$root$datadir/icons/hicolor/${size}x${size}/apps/kestrin1.png"
    read -r width height colour_type < <(png_header "$icon")
    [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
        fail "the ${size}x${size} icon is ${width}x${height}"
    [ "$colour_type" = 6 ] || fail "the ${size}x${size} icon is not RGBA (colour type $colour_type)"
done

echo "PASS: ${#expected[@]} files in place"
