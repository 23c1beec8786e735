#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lays out every C++ file of the project as .clang-format says, or, with
# --check, lists the files that differ and fails without changing anything.
#   bash scripts/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
command -v "$format" >/dev/null || { echo "format.sh: $format is missing (bash scripts/deps.sh test installs it)" >&2; exit 2; }
if [ -e .git ] && command -v git >/dev/null; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi
[ ${#files[@]} -gt 0 ] || { echo "format.sh: no C++ files found" >&2; exit 2; }
if [ "${1:-}" = "--check" ]; then
    bad=()
    for f in "${files[@]}"; do
        "$format" --style=file "$f" | cmp -s - "$f" || bad+=("$f")
    done
    if [ ${#bad[@]} -gt 0 ]; then
        printf 'not laid out as .clang-format says: %s\n' "${bad[@]}" >&2
        echo "run: bash scripts/format.sh" >&2
        exit 1
    fi
    echo "format.sh: ${#files[@]} files laid out as .clang-format says"
else
    "$format" --style=file -i "${files[@]}"
fi
