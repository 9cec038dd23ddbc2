#!/usr/bin/env bash
# The page in Chromium as a screen reader meets it on Linux: Chromium in a window on a virtual X
# screen, on an accessibility bus of its own, with tests/web/page_screen_reader.py listening to
# its events and pressing real keys. Usage:
#   page_screen_reader.sh PAGE_FOLDER [OUTPUT_DIR]
# A failure leaves a screenshot in OUTPUT_DIR (default: the system's temporary folder). Skipped
# (tests/skip.sh) where Chromium, Xvfb, the accessibility bus or pyatspi is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
# shellcheck source=../../tools/lib/xvfb.sh
source "$source_dir/tools/lib/xvfb.sh"
# shellcheck source=../skip.sh
source "$source_dir/tests/skip.sh"
# shellcheck source=../atspi/atspi_bus.sh
source "$source_dir/tests/atspi/atspi_bus.sh"
page="$(cd "${1:?usage: page_screen_reader.sh PAGE_FOLDER [OUTPUT_DIR]}" && pwd)"
output_dir="${2:-${TMPDIR:-/tmp}}"

fail() {
    echo "page screen reader: $*" >&2
    exit 1
}
browser="${CHROMIUM:-/usr/bin/chromium}"
[ -x "$browser" ] || skip "$browser is not installed"
atspi_need

work="$(mktemp -d)"
pids=()
trap atspi_cleanup EXIT

xvfb_start 1600x1000 || fail "Xvfb did not start"
atspi_bus_start "$work" || fail "no accessibility bus or registry"
# Chromium finds the accessibility bus through the session bus, as on a desktop.
unset AT_SPI_BUS_ADDRESS

status=0
KESTRIN1_PAGE="$page" KESTRIN1_WORK="$work" CHROMIUM="$browser" \
    timeout 240 "$python" "$here/page_screen_reader.py" || status=$?
if [ "$status" -ne 0 ]; then
    xvfb_failure_shot "$output_dir" page_screen_reader-failure || true
    fail "failed ($status)"
fi
echo "page screen reader: passed"
