# shellcheck shell=bash
# A session bus of its own with the accessibility bus and its registry on it, for the tests that
# listen to a program as a screen reader does (tests/atspi/screen_reader.sh,
# tests/web/page_screen_reader.sh). Sourced after `pids` (the processes to stop, in order) is
# declared.
#
#   wait_for TENTHS COMMAND...   waits up to TENTHS tenths of a second for COMMAND to succeed
#   atspi_bus_start WORK         starts the buses, the accessibility bus's socket in WORK/runtime;
#                                exports DBUS_SESSION_BUS_ADDRESS and AT_SPI_BUS_ADDRESS; returns 1
#                                with the buses' logs on stderr when they did not start
#   atspi_bus_stop               stops the session bus
#   atspi_need                   skips the test (tests/skip.sh, sourced before) unless Xvfb, the
#                                buses, xdotool, import and Debian's Python with the accessibility
#                                bindings are there; sets `python` to that Python
#   atspi_cleanup                stops the processes in `pids`, last first, then the buses and the
#                                X screen (tools/lib/xvfb.sh), and removes the folder `work`

wait_for() {
    local tenths="$1"
    shift
    for _ in $(seq "$tenths"); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

_atspi_bus_address() {
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress | tr -d ' '
}

_atspi_registry_up() {
    dbus-send --bus="$AT_SPI_BUS_ADDRESS" --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry |
        grep -q 'boolean true'
}

atspi_bus_start() {
    local work="$1"
    unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS
    # The accessibility bus's socket goes into a folder of this run, beside no other run's.
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    eval "$(dbus-launch --sh-syntax)"
    export DBUS_SESSION_BUS_ADDRESS
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus-launcher.log" 2>&1 &
    pids+=($!)
    wait_for 100 _atspi_bus_address || { cat "$work/bus-launcher.log" >&2; return 1; }
    AT_SPI_BUS_ADDRESS="$(_atspi_bus_address)"
    export AT_SPI_BUS_ADDRESS
    /usr/libexec/at-spi2-registryd >"$work/registryd.log" 2>&1 &
    pids+=($!)
    wait_for 100 _atspi_registry_up || { cat "$work/registryd.log" >&2; return 1; }
}

atspi_bus_stop() {
    if [ -n "${DBUS_SESSION_BUS_PID:-}" ]; then
        kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
    fi
}

atspi_need() {
    need Xvfb dbus-launch dbus-send xdotool import /usr/libexec/at-spi-bus-launcher \
        /usr/libexec/at-spi2-registryd
    # Debian's Python, which has the accessibility bindings, whatever python3 comes first on PATH.
    python=/usr/bin/python3
    "$python" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
}

atspi_cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    atspi_bus_stop
    xvfb_stop
    rm -rf "$work"
}
