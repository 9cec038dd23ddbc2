# shellcheck shell=bash
# Sourced by the shell tests. A test that lacks what it needs reports itself skipped (exit 77,
# which CTest shows as skipped) on a developer's machine. In CI (.ci/run sets KESTRIN1_NO_SKIP)
# the scripts have installed everything tools/packages.txt names, so the same lack fails it.
skip() {
    if [ -n "${KESTRIN1_NO_SKIP:-}" ]; then
        echo "FAIL: $* (tools/packages.txt; KESTRIN1_NO_SKIP is set, so this is not skipped)" >&2
        exit 1
    fi
    echo "SKIP: $* (tools/packages.txt)"
    exit 77
}

# Skips unless every named program is on the path.
need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
    done
}
