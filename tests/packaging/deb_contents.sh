#!/usr/bin/env bash
# The Debian package built from this tree holds the same files as an install of it, names
# itself kestrin1_<version>_<arch>.deb and declares the libraries the program links.
set -euo pipefail
source "$(dirname "$0")/common.sh"
need dpkg-deb dpkg-shlibdeps dpkg
cpack="${KESTRIN1_CPACK:?}"

"$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
arch="$(dpkg --print-architecture)"
deb="$work/package/kestrin1_${version}_${arch}.deb"
[ -f "$deb" ] || { ls "$work/package" >&2; fail "no kestrin1_${version}_${arch}.deb was made"; }

root="$work/root"
install_into "$root"
(cd "$root" && find . -mindepth 1 | sed 's|^\./|/|' | sort) >"$work/installed"
# dpkg-deb lists ./usr/... with directories ending in a slash.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^/\?$' | sort \
    >"$work/packaged"
if ! diff -u "$work/installed" "$work/packaged"; then
    fail "the package's files differ from the install tree (- installed, + packaged)"
fi

# The packaged desktop entry is the installed one, so its Path= and Exec= hold in the package.
entry="${datadir#/}/applications/$app_id.desktop"
dpkg-deb --fsys-tarfile "$deb" | tar -xO "./$entry" >"$work/packaged.desktop"
cmp -s "$root/$entry" "$work/packaged.desktop" || fail "the packaged desktop entry differs"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = kestrin1 ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the project is $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends="$(field Depends)"
# dpkg-shlibdeps found the Qt libraries; the platform plugins, MPFR (loaded on first use) and the
# font are asked for by hand.
for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins libmpfr6 fonts-liberation2; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

echo "PASS: $(wc -l <"$work/packaged") entries in $(basename "$deb")"
