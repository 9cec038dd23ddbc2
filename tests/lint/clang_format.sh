#!/usr/bin/env bash
# Every C++ source of the tree against .clang-format, by clang-format 14's dry run (another
# version lays some lines out otherwise); any deviation fails. Skipped (tests/skip.sh)
# without clang-format-14.
#
#   tests/lint/clang_format.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
format=clang-format-14
# shellcheck source=source_files.sh
source "$(dirname "$0")/source_files.sh"
need "$format"
cd "$source_dir"

sources=()
while IFS= read -r -d '' file; do
    [ -f "$file" ] && sources+=("$file")
done < <(list_files '*.cpp' '*.h')
[ ${#sources[@]} -gt 0 ] || { echo "no C++ sources found in $source_dir" >&2; exit 1; }

echo "$("$format" --version): ${#sources[@]} files"
"$format" --dry-run -Werror "${sources[@]}"
