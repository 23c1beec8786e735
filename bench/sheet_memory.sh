#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak memory of the solution sheet and text writers for growing lists: builds
# the release preset and writes the SVG sheet, the text and the PDF sheet for
# 1000 and 10000 solutions of a task (the 10 x 6 pentomino rectangle's 2339
# solutions, repeated), each in a process of its own. The writers hold one
# solution's drawing at a time, so the peak must not grow with the list.
#
#   bash bench/sheet_memory.sh [TASK.f3d]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
task="${1:-examples/pentominoes_10x6.f3d}"
cmake --preset release >/dev/null
cmake --build --preset release --target sheet_bench sheet_pdf_bench >/dev/null
bin="$root/build/release/bench"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

for n in 1000 10000; do
    "$bin/sheet_bench" svg "$n" "$task" "$out/sheet.svg"
    "$bin/sheet_bench" text "$n" "$task" "$out/list.txt"
    "$bin/sheet_pdf_bench" "$n" "$task" "$out/sheet.pdf"
    ls -l "$out" | awk 'NR > 1 {printf "  %-10s %12d bytes\n", $9, $5}'
done
