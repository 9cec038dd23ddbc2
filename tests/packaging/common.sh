# Shared by the packaging tests. CTest passes the build tree and the install layout in the
# environment; a test that lacks a tool is skipped (tests/skip.sh).
# shellcheck shell=bash
# The layout's variables are read by the tests that source this.
# shellcheck disable=SC2034
set -euo pipefail
# shellcheck source=../skip.sh
source "${KESTRIN1_SOURCE_DIR:?}/tests/skip.sh"

build_dir="${KESTRIN1_BUILD_DIR:?}"
source_dir="${KESTRIN1_SOURCE_DIR:?}"
app_id="${KESTRIN1_APP_ID:?}"
sheets_app_id="${KESTRIN1_SHEETS_APP_ID:?}"
bindir="${KESTRIN1_BINDIR:?}"   # absolute, as installed
datadir="${KESTRIN1_DATADIR:?}" # absolute, as installed
docdir="${KESTRIN1_DOCDIR:?}"   # absolute, as installed
mandir="${KESTRIN1_MANDIR:?}"   # absolute, as installed
version="${KESTRIN1_VERSION:?}"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work="$(mktemp -d)"
cleanup_steps=("rm -rf '$work'")
cleanup() {
    local step i
    for ((i = ${#cleanup_steps[@]} - 1; i >= 0; i--)); do
        step="${cleanup_steps[i]}"
        eval "$step" || true
    done
}
trap cleanup EXIT

# Installs the build tree into a staging root, as a package build does.
install_into() {
    local root="$1"
    DESTDIR="$root" "${KESTRIN1_CMAKE:-cmake}" --install "$build_dir" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log" >&2; fail "cmake --install failed"; }
}

# The value of a key in the [Desktop Entry] group of a desktop file.
desktop_value() {
    local file="$1" key="$2"
    sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$key"'=//p}' "$file" | head -n1
}

# Width, height and colour type of a PNG, from its header.
png_header() {
    local bytes
    bytes="$(od -An -tx1 -j16 -N10 "$1" | tr -d ' \n')"
    printf '%d %d %d\n' "0x${bytes:0:8}" "0x${bytes:8:8}" "0x${bytes:18:2}"
}
