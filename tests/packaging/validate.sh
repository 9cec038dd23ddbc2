#!/usr/bin/env bash
# The installed desktop entry and metainfo pass the freedesktop validators and point at what was
# installed: the program, its picture folder, the icon and each other.
set -euo pipefail
source "$(dirname "$0")/common.sh"
need desktop-file-validate appstreamcli

root="$work/root"
install_into "$root"
desktop="$root$datadir/applications/$app_id.desktop"
metainfo="$root$datadir/metainfo/$app_id.metainfo.xml"

desktop-file-validate "$desktop" || fail "desktop-file-validate refused $app_id.desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused $app_id.metainfo.xml"

exec_line="$(desktop_value "$desktop" Exec)"
[ "$exec_line" = "$bindir/kestrin1" ] || fail "Exec=$exec_line, not the installed program"
[ -x "$root$exec_line" ] || fail "Exec=$exec_line is not installed"

folder="$(desktop_value "$desktop" Path)"
[ "$folder" = "$datadir/kestrin1" ] || fail "Path=$folder, not the installed picture folder"
for picture in correct.png false.png; do
    [ -f "$root$folder/$picture" ] || fail "Path=$folder holds no $picture"
done

icon="$(desktop_value "$desktop" Icon)"
[ "$icon" = kestrin1 ] || fail "Icon=$icon"
[ -f "$root$datadir/icons/hicolor/48x48/apps/$icon.png" ] || fail "no hicolor icon named $icon"

grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
# The newest release comes first and must be this version, or the release notes were forgotten.
newest="$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -n1 | sed 's/.*version="//; s/"$//')"
[ "$newest" = "$version" ] || fail "the metainfo's newest release is $newest, the project is $version"

# The teacher's program's entry.
sheets_desktop="$root$datadir/applications/$sheets_app_id.desktop"
desktop-file-validate "$sheets_desktop" || fail "desktop-file-validate refused $sheets_app_id.desktop"
sheets_exec="$(desktop_value "$sheets_desktop" Exec)"
[ "$sheets_exec" = "$bindir/kestrin1-sheets" ] || fail "Exec=$sheets_exec, not the installed kestrin1-sheets"
[ -x "$root$sheets_exec" ] || fail "Exec=$sheets_exec is not installed"
[ "$(desktop_value "$sheets_desktop" Icon)" = kestrin1 ] || fail "the sheets' entry has another icon"

echo "PASS: desktop entries and metainfo valid and consistent"
