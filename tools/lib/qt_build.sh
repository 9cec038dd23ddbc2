# Builds Qt from Debian's qt6-base source for another platform, once, into the cache; sourced by
# tools/lib/windows_qt.sh and tools/lib/web_qt.sh.
#
#   qt_build [--adopt FUNCTION] [--then FUNCTION] NAME TOOLCHAIN COMPILER_VERSION OPTION...
#       prints the prefix of a Qt configured with
#           configure -prefix PREFIX OPTION... -- -G Ninja -DCMAKE_TOOLCHAIN_FILE=TOOLCHAIN
#               -DQT_HOST_PATH_CMAKE_DIR=<the host Qt's CMake folder>
#       and builds it first unless it is there. PREFIX is <cache>/qt-<version>-NAME-<key>, the key
#       the first 12 hex digits of the SHA-256 of the OPTIONs one a line, the toolchain file's
#       text and COMPILER_VERSION (the compiler's own report of its version), so a changed option,
#       toolchain or compiler builds a new Qt beside the old one.
#       FUNCTION, when given, is called with PREFIX (under the lock) if that Qt is not complete;
#       it may make PREFIX hold a Qt built earlier under another key. The --then FUNCTION is
#       called with PREFIX (under the lock) once the Qt is complete, cached or new, to add what
#       goes with it. Both write to stderr only.
#
# The build is serialised by a lock per prefix (PREFIX.lock), so two scripts never build the same
# Qt at once and a Qt being built holds up no script that uses another; a build cut short goes on
# where it stopped; the compile jobs are capped at one per free gigabyte (and at KESTRIN1_JOBS
# when set). The build folder is removed after the install, and the stamp
# file is written last.
# shellcheck shell=bash

# cache_root, qt_source_dir
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

qt_build_host_cmake=/usr/lib/x86_64-linux-gnu/cmake

# The host's Qt version, which the source and the host tools have too; asked once the packages
# are installed.
qt_build_version() {
    dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null | sed 's/[+~-].*//'
}

# True when the Qt in the prefix was installed completely. The stamp has had two names: a tree
# made before the rename, as the prebuilt Qt for wasm that seeds the cache is, has only .complete.
qt_build_complete() {
    [ -f "$1/.kestrin1-complete" ] || [ -f "$1/.complete" ]
}

# Prints the prefix for NAME, TOOLCHAIN, COMPILER_VERSION and the OPTIONs.
qt_build_prefix() {
    local name="$1" toolchain="$2" compiler="$3" key
    shift 3
    key="$({ printf '%s\n' "$@"; cat "$toolchain"; printf '%s\n' "$compiler"; } |
        sha256sum | cut -c1-12)"
    echo "$cache_root/qt-$(qt_build_version)-$name-$key"
}

# One compile job per core, as long as each has about 1 GB of the free memory: Qt's larger
# sources take most of that, and a job the kernel kills for memory fails the build.
qt_build_jobs() {
    local cores available
    cores="$(nproc)"
    available="$(awk '/^MemAvailable:/ { print int($2 / 1000000) }' /proc/meminfo)"
    [ "$available" -lt "$cores" ] && cores="$available"
    [ -n "${KESTRIN1_JOBS:-}" ] && [ "$KESTRIN1_JOBS" -lt "$cores" ] && cores="$KESTRIN1_JOBS"
    [ "$cores" -lt 1 ] && cores=1
    echo "$cores"
}

# Copies the licence texts that go with a Qt built here into <prefix>/licenses, once: Qt's own
# (LGPL 3, with the GPL 3 it builds on) and, under 3rdparty/, those of each LIBRARY of Qt's
# src/3rdparty built into it.
#   qt_build_licenses PREFIX LIBRARY...
qt_build_licenses() {
    local prefix="$1" src library file
    shift
    [ -f "$prefix/licenses/.complete" ] && return 0
    src="$(qt_source_dir)"
    rm -rf "$prefix/licenses"
    mkdir -p "$prefix/licenses/3rdparty"
    cp "$src/LICENSES/LGPL-3.0-only.txt" "$src/LICENSES/GPL-3.0-only.txt" "$prefix/licenses/"
    for library in "$@"; do
        mkdir -p "$prefix/licenses/3rdparty/$library"
        for file in "$src/src/3rdparty/$library"/{LICENSE*,LICENCE*,COPYING*,*LICENSE*,qt_attribution.json} \
            "$src/src/3rdparty/$library"/docs/{FTL.TXT,LICENSE.TXT}; do
            [ -f "$file" ] && cp "$file" "$prefix/licenses/3rdparty/$library/"
        done
    done
    touch "$prefix/licenses/.complete"
}

qt_build() {
    local adopt="" then=""
    while [ "${1:-}" = --adopt ] || [ "${1:-}" = --then ]; do
        [ "$1" = --adopt ] && adopt="$2" || then="$2"
        shift 2
    done
    local name="$1" toolchain="$2" compiler="$3"
    shift 3
    local prefix
    prefix="$(qt_build_prefix "$name" "$toolchain" "$compiler" "$@")"
    mkdir -p "$cache_root"
    (
        flock 8
        if ! qt_build_complete "$prefix" && [ -n "$adopt" ]; then
            "$adopt" "$prefix" >&2
        fi
        if qt_build_complete "$prefix"; then
            [ -z "$then" ] || "$then" "$prefix" >&2 || exit 1
            exit 0
        fi
        local src build jobs
        src="$(qt_source_dir)"
        build="$prefix.build"
        rm -rf "$prefix"
        # A build that was cut short goes on where it stopped; its folder name holds the key.
        if [ ! -f "$build/build.ninja" ]; then
            rm -rf "$build"
            mkdir -p "$build"
        fi
        jobs="$(qt_build_jobs)"
        echo "Building Qt $(qt_build_version) for $name into $prefix ($jobs jobs; log in $build.log)" >&2
        if ! (cd "$build" &&
            { [ -f build.ninja ] ||
                "$src/configure" -prefix "$prefix" "$@" -- -G Ninja \
                    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR="$qt_build_host_cmake"; } &&
            cmake --build . --parallel "$jobs" && cmake --install .) >>"$build.log" 2>&1; then
            echo "The Qt for $name did not build; the errors of its log ($build.log):" >&2
            grep -E 'FAILED|error|Killed|CMake Error' "$build.log" | tail -n 30 >&2
            echo "A new run goes on where this one stopped." >&2
            exit 1
        fi
        mv "$build.log" "$prefix/build.log"
        rm -rf "$build"
        touch "$prefix/.kestrin1-complete"
        [ -z "$then" ] || "$then" "$prefix" >&2 || exit 1
    ) 8>"$prefix.lock" || return 1
    echo "$prefix"
}
