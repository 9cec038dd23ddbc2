# Wine prefixes and virtual X screens for tools/windows. Every wait has a timeout.
# shellcheck shell=bash

# Starts Xvfb with the given screen (WIDTHxHEIGHTxDEPTH) and exports DISPLAY.
start_xvfb() {
    local screen="$1" display_file display_fd
    display_file="$(mktemp)"
    exec {display_fd}>"$display_file"
    Xvfb -displayfd "$display_fd" -screen 0 "$screen" -nolisten tcp >"$display_file.log" 2>&1 &
    xvfb_pid=$!
    exec {display_fd}>&-
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$display_file" ]; then
        echo "Xvfb did not start:" >&2
        cat "$display_file.log" >&2
        rm -f "$display_file" "$display_file.log"
        return 1
    fi
    DISPLAY=":$(head -n1 "$display_file")"
    export DISPLAY
    rm -f "$display_file" "$display_file.log"
}

stop_xvfb() {
    [ -n "${xvfb_pid:-}" ] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
}

# Makes a fresh 64-bit prefix at $1 and exports it as WINEPREFIX: Windows 10; Arial, which every
# Windows has, standing for Liberation Sans, which has its widths; and windows that Wine frames
# itself, as Windows does, rather than leave to a window manager: there is none on the virtual
# screen, and Wine would wait two seconds for it at every window closed.
new_prefix() {
    export WINEPREFIX="$1"
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    if ! timeout 180 wineboot --init >"$WINEPREFIX.log" 2>&1 ||
        ! timeout 120 winecfg /v win10 >>"$WINEPREFIX.log" 2>&1 ||
        ! timeout 60 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ \
            /d 'Liberation Sans' /f >>"$WINEPREFIX.log" 2>&1 ||
        ! timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
            >>"$WINEPREFIX.log" 2>&1; then
        echo "The Wine prefix $WINEPREFIX could not be made:" >&2
        tail -n 20 "$WINEPREFIX.log" >&2
        return 1
    fi
    # Written to the registry only when the wineserver ends.
    timeout 60 wineserver -w || true
}

# Ends every program of the prefix.
end_prefix() {
    wineserver -k 2>/dev/null || true
    timeout 30 wineserver -w 2>/dev/null || true
}

# Saves the whole screen under build-windows/failures/ with a name no other run uses, and says
# where.
save_screen() {
    local name file
    name="$1-$(date +%Y%m%d-%H%M%S)-$$-$RANDOM"
    file="$failures/$name.png"
    import -window root "$file" 2>/dev/null && echo "screen saved as $file" >&2
}
