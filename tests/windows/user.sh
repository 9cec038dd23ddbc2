#!/usr/bin/env bash
# The Windows program's tests as a user meets it, for the test preset windows (tests/windows):
#   user.sh package|installer|zip BUILD_DIR VERSION
# package: the folder a user gets installed into BUILD_DIR/dist, stripped and checked for the
# DLLs it imports, then zipped and made into the installer; installer, zip: each tried in a fresh
# prefix on a virtual X screen of its own (tools/lib/windows_user.sh). Screenshots of both go to
# BUILD_DIR/screenshots/, the screen at any failure to BUILD_DIR/failures/.
# shellcheck source-path=SCRIPTDIR
set -euo pipefail
stage_name="${1:?usage: user.sh package|installer|zip BUILD_DIR VERSION}"
build="$(cd "${2:?}" && pwd)"
version="${3:?}"
repo_root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../tools/lib/windows_wine.sh
source "$repo_root/tools/lib/windows_wine.sh"
# shellcheck source=../../tools/lib/windows_package.sh
source "$repo_root/tools/lib/windows_package.sh"
# shellcheck source=../../tools/lib/windows_user.sh
source "$repo_root/tools/lib/windows_user.sh"
mkdir -p "$failures"
# As a user starts it: none of the test presets' platform settings.
unset QT_QPA_PLATFORM QT_QPA_FONTDIR KESTRIN1_WINE_PLATFORM

dist="$build/dist"
zip_file="$build/Kestrin1-$version-windows-x64.zip"
installer="$build/Kestrin1-$version-setup.exe"

on_screen() {
    xvfb_start 1600x900x24 || return 1
    local ok=0
    "$@" || ok=1
    xvfb_stop
    return "$ok"
}

case "$stage_name" in
package)
    stage="$dist/Kestrin1"
    rm -rf "$dist" "$zip_file" "$installer"
    cmake --install "$build" --prefix "$stage" >"$build/install.log"
    find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
    check_imports "$stage"
    (cd "$dist" && zip -q -9 -r "$zip_file" Kestrin1)
    make_installer "$stage" "$installer" "$version"
    ls -l "$zip_file" "$installer"
    ;;
installer) on_screen try_installer "$installer" "$version" ;;
zip) on_screen try_zip "$zip_file" ;;
*)
    echo "unknown stage: $stage_name" >&2
    exit 2
    ;;
esac
