#!/usr/bin/env bash
# The page's face against the full one: every character of the program's texts and of the
# keyboards kept, each with its outline, metrics, hinting and kerning; with --table, the
# evaluation table's face, which shows only its titles and counts (CTest, tests/web/CMakeLists.txt,
# which gives the rooms' files the page's faces were cut to). Runs in the source tree.
#
#   check_fonts.sh <full face.ttf> <page's face.ttf> <text file>...
#   check_fonts.sh --table <full face.ttf> <page's face.ttf>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../skip.sh
source "$here/../skip.sh"

/usr/bin/python3 -c 'import fontTools' 2>/dev/null || skip "python3-fonttools is not installed"
if [ "$1" = --table ]; then
    exec /usr/bin/python3 "$here/check_font_subset.py" --table "$2" "$3" \
        evaluation/evaluation_table.cpp evaluation/check_answers.cpp
fi
exec /usr/bin/python3 "$here/check_font_subset.py" "$@"
