#!/usr/bin/env bash
# What another build's dump program writes against the desktop build's, to the byte: the number
# texts of the fuzz corpora and a sweep, or the exercises of a range of seeds, whose values come
# from other maths and conversion libraries on each platform (CTest: tests/web, tests/windows).
#
#   compare_dumps.sh WHAT BUILD DESKTOP_PROGRAM [ARGUMENT...] -- COMMAND...
#       runs DESKTOP_PROGRAM and COMMAND (the other build's program, with its runner), each as
#       PROGRAM OUTPUT ARGUMENT..., in a folder of their own, and compares the two outputs
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../skip.sh
source "$here/../skip.sh"

what="$1" build="$2" desktop="$3"
shift 3
arguments=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    arguments+=("$1")
    shift
done
[ $# -gt 1 ] || { echo "usage: compare_dumps.sh WHAT BUILD DESKTOP_PROGRAM [ARGUMENT...] -- COMMAND..." >&2; exit 2; }
shift
[ -x "$desktop" ] ||
    skip "the desktop build's $desktop is missing: tools/web and tools/windows build it (cmake --build --preset default --target $(basename "$desktop"))"

dumps="$(mktemp -d)"
trap 'rm -rf "$dumps"' EXIT
cd "$dumps"
"$desktop" desktop.txt "${arguments[@]}"
"$@" other.txt "${arguments[@]}"
if cmp -s desktop.txt other.txt; then
    echo "$what: the $build agrees with the desktop build on $(wc -l <desktop.txt) lines"
else
    echo "$what: the $build differs from the desktop build:" >&2
    diff desktop.txt other.txt | head -n 20 >&2
    exit 1
fi
