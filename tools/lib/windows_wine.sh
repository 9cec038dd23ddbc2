# Wine prefixes and virtual X screens (tools/lib/xvfb.sh) for tools/windows. Every wait has a
# timeout.
# shellcheck shell=bash

# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# The Windows build's folder (the preset "windows"), the Wine prefixes made under it, and where
# the screen is saved at a failure.
build="$repo_root/build-windows"
# shellcheck disable=SC2034 # read by the parts and the script that source this
wine_root="$build/wine"
# shellcheck disable=SC2034
failures="$build/failures"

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
