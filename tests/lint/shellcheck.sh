#!/usr/bin/env bash
# Every shell file of the source tree through shellcheck, the files they source followed
# (.shellcheckrc); any warning fails. Skipped (tests/skip.sh) without shellcheck.
#
#   tests/lint/shellcheck.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
# shellcheck source=source_files.sh
source "$(dirname "$0")/source_files.sh"
need shellcheck
cd "$source_dir"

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
