# The Qt for 64-bit Windows that tools/windows builds against: built once from Debian's qt6-base
# source into the cache, keyed by the Qt version and a hash of the configure options and the
# toolchain file, so a changed option builds a new one beside the old.
# shellcheck shell=bash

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

# The host's Qt version, which the source and the host tools have too.
windows_qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null | sed 's/[+~-].*//')"

# Prints the Qt prefix for these options.
windows_qt_prefix() {
    local key
    key="$({ printf '%s\n' "${windows_qt_options[@]}"; cat "$windows_qt_toolchain";
             x86_64-w64-mingw32-g++-posix -dumpfullversion; } | sha256sum | cut -c1-12)"
    echo "$cache_root/qt-$windows_qt_version-mingw-$key"
}

# One compile job per core, as long as each has about 1 GB of the free memory: Qt's larger
# sources take most of that, and a job the kernel kills for memory fails the build.
windows_qt_jobs() {
    local cores available
    cores="$(nproc)"
    available="$(awk '/^MemAvailable:/ { print int($2 / 1000000) }' /proc/meminfo)"
    [ "$available" -lt "$cores" ] && cores="$available"
    [ "$cores" -lt 1 ] && cores=1
    echo "$cores"
}

# Builds and installs the Windows Qt unless it is there; prints its prefix. The build folder is
# removed after the install; the stamp file is written last, so a broken run starts over.
windows_qt() {
    local prefix src build jobs
    prefix="$(windows_qt_prefix)"
    mkdir -p "$cache_root"
    (
        flock 8
        [ -f "$prefix/.kestrin1-complete" ] && exit 0
        src="$(qt_source_dir)"
        build="$prefix.build"
        rm -rf "$prefix"
        # A build that was cut short goes on where it stopped; its folder name holds the key.
        if [ ! -f "$build/build.ninja" ]; then
            rm -rf "$build"
            mkdir -p "$build"
        fi
        jobs="$(windows_qt_jobs)"
        echo "Building Qt $windows_qt_version for Windows into $prefix ($jobs jobs; log in $build.log)" >&2
        if ! (cd "$build" &&
            { [ -f build.ninja ] ||
                "$src/configure" -prefix "$prefix" "${windows_qt_options[@]}" -- -G Ninja \
                    -DCMAKE_TOOLCHAIN_FILE="$windows_qt_toolchain" \
                    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake; } &&
            cmake --build . --parallel "$jobs" && cmake --install .) >>"$build.log" 2>&1; then
            echo "The Windows Qt did not build; the errors of its log ($build.log):" >&2
            grep -E 'FAILED|error|Killed|CMake Error' "$build.log" | tail -n 30 >&2
            echo "A new run goes on where this one stopped." >&2
            exit 1
        fi
        mv "$build.log" "$prefix/build.log"
        rm -rf "$build"
        touch "$prefix/.kestrin1-complete"
        windows_qt_licenses "$prefix"
    ) 8>"$cache_root/.windows-qt.lock" || return 1
    echo "$prefix"
}

# Copies the licence texts that go with the Windows Qt into <prefix>/licenses, once: Qt's own
# (LGPL 3, with the GPL 3 it builds on) and those of the bundled libraries built into Qt Core,
# Gui and Widgets and the two plugins.
windows_qt_licenses() {
    local prefix="$1" src library file
    [ -f "$prefix/licenses/.complete" ] && return 0
    src="$(qt_source_dir)"
    rm -rf "$prefix/licenses"
    mkdir -p "$prefix/licenses/3rdparty"
    cp "$src/LICENSES/LGPL-3.0-only.txt" "$src/LICENSES/GPL-3.0-only.txt" "$prefix/licenses/"
    for library in blake2 double-conversion easing freetype harfbuzz-ng icc libpng md4c pcre2 \
        rfc6234 sha3 tinycbor zlib; do
        mkdir -p "$prefix/licenses/3rdparty/$library"
        for file in "$src/src/3rdparty/$library"/{LICENSE*,LICENCE*,COPYING*,*LICENSE*,qt_attribution.json} \
            "$src/src/3rdparty/$library"/docs/{FTL.TXT,LICENSE.TXT}; do
            [ -f "$file" ] && cp "$file" "$prefix/licenses/3rdparty/$library/"
        done
    done
    touch "$prefix/licenses/.complete"
}
