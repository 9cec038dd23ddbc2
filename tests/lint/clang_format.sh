#!/usr/bin/env bash
# Every C++ source of the tree against .clang-format, by clang-format 14's dry run (another
# version lays some lines out otherwise); any deviation fails. Exits 77, which CTest reports as
# skipped, without clang-format-14.
#
#   tests/lint/clang_format.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
format=clang-format-14
command -v "$format" >/dev/null || { echo "SKIP: $format is not installed"; exit 77; }
cd "$source_dir"

# The tracked files and new ones not ignored; without git, the tree less its build folders.
list_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h'
    else
        find . \( -name '.git' -o -name 'build*' -o -name node_modules \) -prune -o \
            -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sed -z 's|^\./||'
    fi
}

sources=()
while IFS= read -r -d '' file; do
    [ -f "$file" ] && sources+=("$file")
done < <(list_files)
[ ${#sources[@]} -gt 0 ] || { echo "no C++ sources found in $source_dir" >&2; exit 1; }

echo "$("$format" --version): ${#sources[@]} files"
"$format" --dry-run -Werror "${sources[@]}"
