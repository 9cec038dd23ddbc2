# shellcheck shell=bash
# Sourced by the lint tests: the skip of a missing tool, and the files of the tree.

# shellcheck source=../skip.sh
source "$(dirname "${BASH_SOURCE[0]}")/../skip.sh"

# The tracked files and new ones not ignored, matching the git pathspecs given (every file
# without one); without git, the tree less its build folders. NUL-separated.
list_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --cached --others --exclude-standard -- "$@"
    else
        local names=() pattern
        for pattern in "$@"; do
            names+=(${names[0]:+-o} -name "$pattern")
        done
        find . \( -name '.git' -o -name 'build*' -o -name node_modules \) -prune -o \
            -type f ${names[0]:+\( "${names[@]}" \)} -print0 | sed -z 's|^\./||'
    fi
}
