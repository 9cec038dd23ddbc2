#!/usr/bin/env bash
# Runs the program on a virtual X screen with its own session bus and accessibility bus, and
# lets tests/atspi/screen_reader.py listen and look at it as a screen reader does. Usage:
#   screen_reader.sh PROGRAM [OUTPUT_DIR]
# A failure leaves a screenshot in OUTPUT_DIR (default: a folder failures beside the program)
# under a name of its own. Every wait has a timeout. Skipped (tests/skip.sh) where Xvfb, the
# accessibility bus or pyatspi is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
# shellcheck source=../../tools/lib/xvfb.sh
source "$source_dir/tools/lib/xvfb.sh"
program="${1:?usage: screen_reader.sh PROGRAM [OUTPUT_DIR]}"
program="$(cd "$(dirname "$program")" && pwd)/$(basename "$program")"
output_dir="${2:-$(dirname "$program")/failures}"

fail() {
    echo "screen reader: $*" >&2
    exit 1
}
# shellcheck source=../skip.sh
source "$source_dir/tests/skip.sh"
# shellcheck source=atspi_bus.sh
source "$here/atspi_bus.sh"
atspi_need

work="$(mktemp -d)"
pids=()
trap atspi_cleanup EXIT

xvfb_start 1400x800 || fail "Xvfb did not start"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
atspi_bus_start "$work" || fail "no accessibility bus or registry"

# The program finds the bus through the session bus, as on a desktop: Qt 6.4 connects to a bus
# given in AT_SPI_BUS_ADDRESS but then never registers with it.
(cd "$source_dir/assets" && unset AT_SPI_BUS_ADDRESS && QT_ACCESSIBILITY=1 \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$program") >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

status=0
KESTRIN1_PID="$program_pid" timeout 180 "$python" "${KESTRIN1_ATSPI_SCRIPT:-$here/screen_reader.py}" || status=$?
if [ "$status" -ne 0 ]; then
    xvfb_failure_shot "$output_dir" screen_reader-failure || true
    echo "screen reader: the program said:" >&2
    cat "$work/program.log" >&2
    fail "failed ($status)"
fi
echo "screen reader: passed"
