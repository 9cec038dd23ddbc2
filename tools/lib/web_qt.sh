# The static Qt for WebAssembly that tools/web builds the page against: built once from Debian's
# qt6-base source into the cache by tools/lib/qt_build.sh, keyed by the Qt version and a hash of
# the configure options, the emscripten toolchain file and `emcc --version`.
# shellcheck shell=bash

# shellcheck source=qt_build.sh
source "$(dirname "${BASH_SOURCE[0]}")/qt_build.sh"

# Debian's emscripten is older than the one Qt 6.4 names, and its toolchain file is not where
# Qt looks for an SDK's; both are given here.
web_qt_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
web_qt_options=(-xplatform wasm-emscripten -static -release -no-feature-thread -qt-host-path /usr
    -nomake examples -nomake tests -no-dbus -no-feature-network -no-feature-sql -no-feature-xml
    -no-feature-printsupport -no-feature-concurrent)
web_emsdk="$cache_root/emsdk"

# emcc's optimizer finds Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
export EMSDK="$web_emsdk"

# Qt looks for an SDK folder: a .emscripten file naming EMSCRIPTEN_ROOT, with emcc inside it.
# A stand-in that points at Debian's emscripten serves.
web_make_emsdk() {
    local root="$web_emsdk/upstream/emscripten"
    mkdir -p "$root"
    printf "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'\n" >"$web_emsdk/.emscripten"
    ln -sfn /usr/bin/emcc "$root/emcc"
    ln -sfn /usr/bin/em++ "$root/em++"
    ln -sfn /usr/share/emscripten/cmake "$root/cmake"
}

# Earlier the prefix was keyed by the configure line alone (without the generator, which was
# Ninja then too). A Qt complete under that key and built by this emcc is the same Qt: the new
# prefix becomes a link to it. It stays where it is, since its tools record their own path.
web_qt_adopt() {
    local prefix="$1" earlier key emcc_version built_by
    key="$(printf '%s\n' "${web_qt_options[@]}" -- -DCMAKE_TOOLCHAIN_FILE="$web_qt_toolchain" \
        -DQT_HOST_PATH_CMAKE_DIR="$qt_build_host_cmake" | sha256sum | cut -c1-12)"
    earlier="$cache_root/qt-$(qt_build_version)-wasm-$key"
    [ "$earlier" != "$prefix" ] && qt_build_complete "$earlier" || return 0
    if [ -e "$prefix" ] && [ ! -L "$prefix" ]; then
        return 0
    fi
    emcc_version="$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')"
    built_by="$(sed -n 's/^#define QT_EMCC_VERSION "\(.*\)"$/\1/p' "$earlier/include/QtCore/qconfig.h")"
    [ -n "$emcc_version" ] && [ "$emcc_version" = "$built_by" ] || return 0
    ln -sfn "$(basename "$earlier")" "$prefix"
    echo "Qt for wasm: $prefix is $earlier, built by the same emcc $emcc_version"
}

# Builds the Qt for wasm unless it is there; prints its prefix.
web_qt() {
    web_make_emsdk
    qt_build --adopt web_qt_adopt wasm "$web_qt_toolchain" "$(emcc --version)" "${web_qt_options[@]}"
}
