#!/usr/bin/env bash
# lintian finds no error and no warning in the Debian package. The package is judged as it is
# shipped, under /usr; a build tree for another prefix packs a tree of its own configured for
# /usr beside its test output, kept so that a later run only builds what changed.
set -euo pipefail
source "$(dirname "$0")/common.sh"
need lintian dpkg-deb dpkg-shlibdeps dpkg
cpack="${KESTRIN1_CPACK:?}"
cmake_command="${KESTRIN1_CMAKE:-cmake}"

tree="$build_dir"
if [ "${KESTRIN1_PREFIX:?}" != /usr ]; then
    tree="${KESTRIN1_TEST_OUTPUT:?}/lintian-tree"
    cached() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }
    "$cmake_command" -S "$source_dir" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF \
        -DCMAKE_CXX_COMPILER="$(cached CMAKE_CXX_COMPILER)" -DQt6_DIR="$(cached Qt6_DIR)" \
        >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "configure failed"; }
    "$cmake_command" --build "$tree" --parallel 4 \
        >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log" >&2; fail "build failed"; }
fi

"$cpack" -G DEB --config "$tree/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb="$work/package/kestrin1_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/package" >&2; fail "no $(basename "$deb") was made"; }

# Informational tags are shown but do not fail the test.
if ! lintian --fail-on error,warning --display-info "$deb"; then
    fail "lintian found errors or warnings in $(basename "$deb")"
fi
echo "PASS: lintian is content with $(basename "$deb")"
