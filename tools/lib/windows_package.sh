# The portable folder's checks and the installer, for tools/windows.
# shellcheck shell=bash

# repo_root, wine_root
# shellcheck source=windows_wine.sh
source "$(dirname "${BASH_SOURCE[0]}")/windows_wine.sh"

# Fails unless every DLL that a program or DLL of the folder $1 imports is in the folder (beside
# the program) or one of Windows' own: in a fresh Wine prefix's system32, or an API set
# (api-ms-win-*, ext-ms-*), which the loader maps to a system DLL.
check_imports() {
    local folder="$1" system32="$wine_root/offscreen/drive_c/windows/system32" file dll lacking=0
    local shipped
    shipped="$(find "$folder" -maxdepth 1 -iname '*.dll' -printf '%f\n' | tr '[:upper:]' '[:lower:]')"
    while IFS= read -r -d '' file; do
        while read -r dll; do
            if [[ ! "${dll,,}" =~ ^(api|ext)-ms- ]] && ! grep -qxF "${dll,,}" <<<"$shipped" &&
                ! find "$system32" -maxdepth 1 -iname "$dll" | grep -q .; then
                echo "${file#"$folder"/} needs $dll, which is neither shipped nor part of Windows" >&2
                lacking=1
            fi
        done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
    done < <(find "$folder" \( -iname '*.exe' -o -iname '*.dll' \) -print0)
    return "$lacking"
}

# Builds the installer $2 of version $3 from the staged folder $1. The uninstaller removes the
# files and folders listed here, deepest first.
make_installer() {
    local stage="$1" installer="$2" version="$3" files size_kb
    files="$(dirname "$installer")/installer-files.nsh"
    {
        (cd "$stage" && find . -type f | sort) | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
        (cd "$stage" && find . -mindepth 1 -type d | sort -r) |
            sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
    } >"$files"
    size_kb="$(du -sk "$stage" | cut -f1)"
    rm -f "$installer"
    if ! makensis -V2 -DSTAGE="$stage" -DFILES="$files" -DVERSION="$version" \
        -DICON="$repo_root/assets/icons/kestrin1.ico" -DOUTFILE="$installer" -DSIZE_KB="$size_kb" \
        "$repo_root/tools/lib/windows_installer.nsi" >"$installer.log" 2>&1; then
        echo "makensis failed:" >&2
        cat "$installer.log" >&2
        return 1
    fi
}
