# The Qt for 64-bit Windows that tools/windows builds against: built once from Debian's qt6-base
# source into the cache by tools/lib/qt_build.sh, keyed by the Qt version and a hash of the
# configure options, the toolchain file and the MinGW g++ version.
# shellcheck shell=bash

# shellcheck source=qt_build.sh
source "$(dirname "${BASH_SOURCE[0]}")/qt_build.sh"

windows_qt_toolchain="$repo_root/cmake/mingw-w64-x86_64.cmake"

# Only what the program and its tests use; the rest is left out to keep the build short. Debian's
# source lacks wintab (tablet events); DirectWrite 3 needs direct2d in Qt 6.4; the offscreen
# plugin is built on Windows only with FreeType.
windows_qt_options=(
    -release -shared -qt-host-path /usr -xplatform win32-g++
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-zstd -qt-freetype -no-fontconfig
    -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz
    -no-feature-network -no-feature-sql -no-feature-xml -no-feature-printsupport
    -no-feature-concurrent -no-feature-tabletevent -no-feature-direct2d
    -no-feature-directwrite3 -no-feature-vulkan -no-feature-jpeg -no-feature-gif -no-feature-ico
)

# Builds the Windows Qt unless it is there (tools/lib/qt_build.sh); prints its prefix.
windows_qt() {
    qt_build --then windows_qt_licenses mingw "$windows_qt_toolchain" \
        "$(x86_64-w64-mingw32-g++-posix -dumpfullversion)" "${windows_qt_options[@]}"
}

# The licence texts that go with the Windows Qt: Qt's own and those of the bundled libraries
# built into Qt Core, Gui and Widgets and the two plugins (tools/lib/qt_build.sh).
windows_qt_licenses() {
    qt_build_licenses "$1" blake2 double-conversion easing freetype harfbuzz-ng icc libpng md4c \
        pcre2 rfc6234 sha3 tinycbor zlib
}
