#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the solver (one thread) side by side with a straightforward bitmask
# search of the same order (bench/plain_search.cpp) on tasks that mix one big
# figure with small ones and on the same small pieces without it. Both must
# visit the same nodes and count the same dead ends; the script stops if they
# do not. Prints per task both medians, their ratio and the solver's time per
# node, so that a mixed task can be compared with its plain counterpart.
#
#   bash bench/plain_search.sh              # 5 runs per task
#   RUNS=9 bash bench/plain_search.sh
#   BUILD_DIR=/path bash bench/plain_search.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
runs="${RUNS:-5}"
build="${BUILD_DIR:-$root/build/release}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLENIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target plenix3d-solve plain_search -j2 >/dev/null
solve="$build/app/plenix3d-solve"
plain="$build/bench/plain_search"

tasks=(
    pentominoes_frame_30x30 pentominoes_10x6
    pentominoes_strip_20x5 pentominoes_20x3
    soma_walled_box soma_3x3x3
)
median() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }
printf '%-26s %9s %12s %10s %10s %7s %12s\n' task nodes "dead ends" "solver s" "plain s" "plain/" "solver µs/node"
for name in "${tasks[@]}"; do
    file="examples/$name.f3d"
    ours=()
    theirs=()
    for ((i = 0; i < runs; i++)); do
        stats="$("$solve" --threads 1 --stats "$file" 2>&1 | tail -n 3)"
        nodes="$(awk '/ nodes, / {print $1}' <<<"$stats")"
        dead="$(awk '/solutions,/ {print $3}' <<<"$stats")"
        ours+=("$(awk '/solutions,/ {print $(NF-1)}' <<<"$stats")")
        line="$("$plain" "$file")"
        if [[ "$(awk '{print $6}' <<<"$line")" != "$nodes" || "$(awk '{print $3}' <<<"$line")" != "$dead" ]]; then
            echo "$name: the plain search says '$line', the solver $nodes nodes and $dead dead ends" >&2
            exit 1
        fi
        theirs+=("$(awk '{print $(NF-1)}' <<<"$line")")
    done
    a="$(median "${ours[@]}")"
    b="$(median "${theirs[@]}")"
    printf '%-26s %9s %12s %10s %10s %7s %12s\n' "$name" "$nodes" "$dead" "$a" "$b" \
        "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", (a > 0 ? b / a : 0) }')" \
        "$(awk -v a="$a" -v n="$nodes" 'BEGIN { printf "%.3f", a * 1e6 / n }')"
done
