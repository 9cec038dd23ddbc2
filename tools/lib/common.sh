# Shared by the tools/ scripts: installs what is missing and builds.
# shellcheck shell=bash

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Installs the Debian packages listed in the given files that are not installed yet.
install_missing() {
    local wanted=() missing=() pkg
    mapfile -t wanted < <(cat "$@" | sed 's/#.*//' | tr -s ' \t' '\n' | grep -v '^$')
    for pkg in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# Configures the build folder of a configure preset (CMakePresets.json), with any further
# options. Run every time, so that a changed preset or option always takes effect; when nothing
# changed it takes a moment. CMake's report is shown only when it fails.
configure_preset() {
    local preset="$1" log; shift
    log="$(mktemp)"
    if ! (cd "$repo_root" && cmake --preset "$preset" "$@") >"$log"; then
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}

# Configures a preset's folder and builds it with the build preset of the same name: everything,
# or only the targets named in KESTRIN1_TARGETS.
build_preset() {
    local preset="$1" targets=()
    configure_preset "$@" || return 1
    [ -n "${KESTRIN1_TARGETS:-}" ] && read -ra targets <<<"$KESTRIN1_TARGETS"
    (cd "$repo_root" && cmake --build --preset "$preset" ${targets[@]:+--target "${targets[@]}"})
}

# Where the Qt builds for other platforms and their sources are kept between runs: outside
# the checkout, so a fresh clone reuses them.
cache_root="${KESTRIN1_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrin1}"

# Prints the folder of a Debian source package (qt6-base, gmp, mpfr4), unpacked once into the
# cache. The source entry is derived from the machine's own apt sources (their deb entries as
# deb-src), so no archive address is written here. Safe to call from two scripts at once.
debian_source_dir() {
    local package="$1" src="$cache_root/src" list=/etc/apt/sources.list.d/kestrin1-src.sources
    mkdir -p "$src"
    (
        flock 9
        if ! compgen -G "$src/$package-[0-9]*/configure" >/dev/null; then
            local sudo=()
            [ "$(id -u)" -ne 0 ] && sudo=(sudo)
            if ! apt-get indextargets --format '$(IDENTIFIER)' 2>/dev/null | grep -qx 'Sources' &&
                [ ! -f "$list" ]; then
                local deb=/etc/apt/sources.list.d/debian.sources
                if [ -f "$deb" ]; then
                    sed 's/^Types:.*/Types: deb-src/' "$deb" | "${sudo[@]}" tee "$list" >/dev/null
                else
                    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
                        "${sudo[@]}" tee /etc/apt/sources.list.d/kestrin1-src.list >/dev/null
                fi
                "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
            fi
            (cd "$src" && apt-get source -qq "$package" >&2)
        fi
    ) 9>"$src/.lock"
    compgen -G "$src/$package-[0-9]*/configure" | head -n1 | xargs dirname
}

# Prints the folder of Debian's qt6-base source (debian_source_dir).
qt_source_dir() {
    debian_source_dir qt6-base
}

# The --parallel option for the scripts' own builds: KESTRIN1_JOBS jobs when set, else the build
# tool's default.
# shellcheck disable=SC2034 # read by the scripts that source this
build_parallel=(--parallel ${KESTRIN1_JOBS:+"$KESTRIN1_JOBS"})
