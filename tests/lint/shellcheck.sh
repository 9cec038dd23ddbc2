#!/usr/bin/env bash
# Every shell file of the source tree through shellcheck, the files they source followed
# (.shellcheckrc); any warning fails. Exits 77, which CTest reports as skipped, without shellcheck.
#
#   tests/lint/shellcheck.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
command -v shellcheck >/dev/null || { echo "SKIP: shellcheck is not installed"; exit 77; }
cd "$source_dir"

# The tracked files and new ones not ignored; without git, the tree less its build folders.
list_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --cached --others --exclude-standard
    else
        find . \( -name '.git' -o -name 'build*' -o -name node_modules \) -prune -o -type f -print0 |
            sed -z 's|^\./||'
    fi
}

shell_files=()
while IFS= read -r -d '' file; do
    [ -f "$file" ] || continue
    if [[ "$file" == *.sh ]] || head -n1 "$file" | grep -qE '^#!.*\b(ba)?sh\b'; then
        shell_files+=("$file")
    fi
done < <(list_files)
[ ${#shell_files[@]} -gt 0 ] || { echo "no shell files found in $source_dir" >&2; exit 1; }

echo "shellcheck $(shellcheck --version | sed -n 's/^version: //p'): ${#shell_files[@]} files"
shellcheck --severity=warning --format=gcc "${shell_files[@]}"
