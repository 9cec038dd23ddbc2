# Builds GMP and MPFR from Debian's sources for Windows (MinGW) or the browser (emscripten), once,
# into the cache: static libraries only, for the correctly rounded trigonometry of the exercises.
# Sourced by tools/windows and tools/web (it sources tools/lib/common.sh for cache_root and debian_source_dir).
#
#   mpfr_build mingw|wasm
#       prints the prefix (include/, lib/) of GMP and MPFR built with the toolchain of that
#       platform's Qt, building them first unless they are there. The prefix is
#       <cache>/mpfr-<version>-gmp-<version>-NAME-<key>, the key the first 12 hex digits of the
#       SHA-256 of both configure lines, one option a line, and the compiler's own report of its
#       version, so a changed option or compiler builds new libraries beside the old ones.
#
# The libraries are small: no assembly (the exercises need 53 bits, where it gains nothing), no
# shared libraries, no tests or documents. The build is serialised by a lock per NAME; the build
# folder is removed after the install, and the stamp file is written last.
# shellcheck shell=bash

# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The configure options of each platform; the prefix and --with-gmp are added when it is built.
mpfr_build_common=(--build=x86_64-pc-linux-gnu --enable-static --disable-shared --disable-assembly)
# shellcheck disable=SC2034 # the four below are read through a name reference in mpfr_build
mpfr_build_mingw_gmp=(--host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix)
# shellcheck disable=SC2034
mpfr_build_mingw_mpfr=(--host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix)
# emconfigure supplies emcc, emar and emranlib; GMP's generators of its tables run on the host.
# shellcheck disable=SC2034
mpfr_build_wasm_gmp=(--host=none CC_FOR_BUILD=gcc)
# shellcheck disable=SC2034
mpfr_build_wasm_mpfr=(--host=none --disable-thread-safe)

# The compiler's report of its version, which goes into the key.
mpfr_build_compiler() {
    case "$1" in
    mingw) x86_64-w64-mingw32-gcc-posix -dumpfullversion ;;
    wasm) emcc --version | head -n1 ;;
    esac
}

# Runs a configure script, through emconfigure for the browser.
mpfr_build_configure() {
    local name="$1"
    shift
    if [ "$name" = wasm ]; then
        emconfigure "$@"
    else
        "$@"
    fi
}

# Copies the licence texts of both into <prefix>/licenses, once: the programs that link them
# statically carry these (LGPL 3, with the GPL texts it builds on).
mpfr_build_licenses() {
    local prefix="$1" gmp_src="$2" mpfr_src="$3"
    [ -f "$prefix/licenses/.complete" ] && return 0
    rm -rf "$prefix/licenses"
    mkdir -p "$prefix/licenses/GMP" "$prefix/licenses/MPFR"
    cp "$gmp_src"/COPYING.LESSERv3 "$gmp_src"/COPYINGv2 "$gmp_src"/COPYINGv3 "$prefix/licenses/GMP/"
    cp "$mpfr_src"/COPYING.LESSER "$mpfr_src"/COPYING "$prefix/licenses/MPFR/"
    touch "$prefix/licenses/.complete"
}

mpfr_build() {
    local name="$1" gmp_options mpfr_options gmp_src mpfr_src key prefix
    case "$name" in
    mingw | wasm) ;;
    *)
        echo "mpfr_build: no platform $name" >&2
        return 1
        ;;
    esac
    local -n gmp_extra="mpfr_build_${name}_gmp" mpfr_extra="mpfr_build_${name}_mpfr"
    gmp_options=("${mpfr_build_common[@]}" "${gmp_extra[@]}")
    mpfr_options=("${mpfr_build_common[@]}" "${mpfr_extra[@]}")
    gmp_src="$(debian_source_dir gmp)" && mpfr_src="$(debian_source_dir mpfr4)" || return 1
    key="$({ printf '%s\n' "${gmp_options[@]}" -- "${mpfr_options[@]}"; mpfr_build_compiler "$name"; } |
        sha256sum | cut -c1-12)"
    # gmp-6.2.1+dfsg1 and mpfr4-4.2.0 give 6.2.1 and 4.2.0.
    prefix="$cache_root/mpfr-$(basename "$mpfr_src" | sed 's/^mpfr4-//; s/[+~].*//')-gmp-$(basename "$gmp_src" | sed 's/^gmp-//; s/[+~].*//')-$name-$key"
    mkdir -p "$cache_root"
    (
        flock 8
        if [ -f "$prefix/.kestrin1-complete" ]; then
            mpfr_build_licenses "$prefix" "$gmp_src" "$mpfr_src"
            exit 0
        fi
        local build="$prefix.build" jobs="${KESTRIN1_JOBS:-$(nproc)}" started=$SECONDS
        rm -rf "$prefix" "$build"
        mkdir -p "$build/mpfr"
        # Debian's GMP source leaves out the documents and drops their folder from configure.ac
        # and Makefile.am, but its generated configure and Makefile.in still name it; a copy
        # gets the same change, without running the autotools.
        cp -a "$gmp_src" "$build/gmp"
        sed -i 's| doc/Makefile||' "$build/gmp/configure"
        sed -i 's|^\(SUBDIRS = .*\) doc$|\1|' "$build/gmp/Makefile.in"
        echo "Building GMP and MPFR for $name into $prefix (log in $build.log)" >&2
        if ! { (cd "$build/gmp" &&
            mpfr_build_configure "$name" ./configure --prefix="$prefix" "${gmp_options[@]}" &&
            make -j"$jobs" && make install) &&
            (cd "$build/mpfr" &&
                mpfr_build_configure "$name" "$mpfr_src/configure" --prefix="$prefix" \
                    --with-gmp="$prefix" "${mpfr_options[@]}" &&
                make -C src -j"$jobs" && make -C src install); } >"$build.log" 2>&1; then
            echo "GMP and MPFR for $name did not build; the end of its log ($build.log):" >&2
            tail -n 30 "$build.log" >&2
            exit 1
        fi
        mv "$build.log" "$prefix/build.log"
        rm -rf "$build"
        echo "GMP and MPFR for $name: $((SECONDS - started)) s" >&2
        touch "$prefix/.kestrin1-complete"
        mpfr_build_licenses "$prefix" "$gmp_src" "$mpfr_src"
    ) 8>"$cache_root/.mpfr-$name.lock" || return 1
    echo "$prefix"
}
