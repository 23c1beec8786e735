#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence tag, SPDX-License-Identifier: GPL-3.0-or-later, on the first
# line of every C++ file, shell script and CMake file of the project that lacks
# it ("// ..." in C++, "# ..." elsewhere; a script keeps its "#!" line first),
# or, with --check, lists the files that lack it and fails without changing
# anything.
#   bash scripts/spdx.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
id='SPDX-License-Identifier: GPL-3.0-or-later'
if [ -e .git ] && command -v git >/dev/null; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.sh' '*CMakeLists.txt' '*.cmake')
else
    mapfile -t files < <(find . -path ./build -prune -o -path ./.git -prune -o -type f \
        \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name CMakeLists.txt -o -name '*.cmake' \) \
        -print | sed 's|^\./||' | sort)
fi
# "git ls-files '*CMakeLists.txt'" would also take a file named fooCMakeLists.txt.
keep=()
for f in "${files[@]}"; do
    case "$f" in
        *.cpp | *.h | *.sh | *.cmake | CMakeLists.txt | */CMakeLists.txt) keep+=("$f") ;;
    esac
done
files=("${keep[@]}")
[ ${#files[@]} -gt 0 ] || { echo "spdx.sh: no source files found" >&2; exit 2; }

# The line the tag belongs on, and the tag as that file's comments write it.
tag_of() {
    case "$1" in
        *.cpp | *.h) echo "// $id" ;;
        *) echo "# $id" ;;
    esac
}
has_shebang() { [ "$(head -c 2 "$1")" = '#!' ]; }
# With the shell's own reading, no program per file: the check runs as a test.
tagged() { # file tag
    local first='' second=''
    { IFS= read -r first || true; IFS= read -r second || true; } <"$1"
    if [[ $first == '#!'* ]]; then
        [ "$second" = "$2" ]
    else
        [ "$first" = "$2" ]
    fi
}

# Read whole before it runs (the script may be one of the files it changes),
# and "exit" on the same line as the call, before bash reads on.
main() {
    bad=()
    for f in "${files[@]}"; do
        case "$f" in
            *.cpp | *.h) tagged "$f" "// $id" || bad+=("$f") ;;
            *) tagged "$f" "# $id" || bad+=("$f") ;;
        esac
    done

    if [ "${1:-}" = "--check" ]; then
        if [ ${#bad[@]} -gt 0 ]; then
            printf 'lacks the licence tag: %s\n' "${bad[@]}" >&2
            echo "run: bash scripts/spdx.sh (it puts \"$id\" on their first line)" >&2
            exit 1
        fi
        echo "spdx.sh: ${#files[@]} files carry the licence tag"
        exit 0
    fi

    for f in "${bad[@]}"; do
        tag=$(tag_of "$f")
        tmp=$(mktemp)
        if has_shebang "$f"; then
            { printf '%s\n' "$(head -n 1 "$f")" "$tag"; tail -n +2 "$f"; } >"$tmp"
        else
            { echo "$tag"; cat "$f"; } >"$tmp"
        fi
        # Written back through the same file, so that it keeps its mode.
        cat "$tmp" >"$f"
        rm -f "$tmp"
        echo "tagged $f"
    done
}
main "$@"; exit
