#!/usr/bin/env bash
# The number texts of the browser build against the desktop build's, on the fuzz corpora and a
# sweep of values and entries (CTest, tests/web/CMakeLists.txt).
#
#   compare_number_texts.sh <desktop number_text_dump> <node command for the browser's dump...>
#       the corpora are read from the folder it runs in (the source tree)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../skip.sh
source "$here/../skip.sh"

desktop="$1"
shift
[ -x "$desktop" ] ||
    skip "the desktop build's $desktop is missing: tools/web builds it (cmake --build --preset default --target number_text_dump)"
dumps="$(mktemp -d)"
trap 'rm -rf "$dumps"' EXIT
"$desktop" "$dumps/desktop.txt" fuzz/corpus fuzz/message_corpus
"$@" "$dumps/browser.txt" fuzz/corpus fuzz/message_corpus
if cmp -s "$dumps/desktop.txt" "$dumps/browser.txt"; then
    echo "number texts: the browser build agrees with the desktop build on $(wc -l <"$dumps/desktop.txt") results"
else
    echo "number texts: the browser build differs from the desktop build:" >&2
    diff "$dumps/desktop.txt" "$dumps/browser.txt" | head -n 20 >&2
    exit 1
fi
