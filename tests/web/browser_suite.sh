#!/usr/bin/env bash
# Runs one of the page's browser suites for CTest (tests/web/CMakeLists.txt): skipped where the
# browser is missing; Firefox and WebKitGTK in a window on a virtual X screen of their own.
#
#   browser_suite.sh chromium|firefox|webkit node <suite.mjs> <arguments...>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../skip.sh
source "$here/../skip.sh"

engine="$1"
shift
case "$engine" in
    chromium) browser="${CHROMIUM:-/usr/bin/chromium}" ;;
    firefox) browser="${FIREFOX:-/usr/bin/firefox-esr}" ;;
    webkit)
        browser="${MINIBROWSER:-/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser}"
        need WebKitWebDriver
        ;;
    *) echo "unknown engine $engine" >&2; exit 2 ;;
esac
[ -x "$browser" ] || skip "$browser is not installed"
# The page test's remade pictures for the docs (KESTRIN1_WEB_DOCS=docs tools/web).
if [ -n "${KESTRIN1_WEB_DOCS:-}" ] && [[ "$2" == */page_test.mjs ]]; then
    set -- "$@" --docs "$KESTRIN1_WEB_DOCS"
fi
if [ "$engine" = chromium ]; then
    exec "$@"
fi

need Xvfb
# shellcheck source=../../tools/lib/xvfb.sh
source "$here/../../tools/lib/xvfb.sh"
xvfb_start 1600x1000x24
trap xvfb_stop EXIT
"$@"
