#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command-line solver under an address-space limit: 254 dominoes filling a
# 30 x 17 field without two cells (more solutions than any memory holds) with
# --limit 100000000, at every limit from LOW to HIGH MB in steps of STEP MB.
# Every run must end with exit status 0 or 3 (out of memory, the solutions
# found so far reported), never by a signal.
#
#   bash bench/solve_memory.sh                 # 200 to 300 MB, every 5 MB
#   LOW=150 HIGH=400 STEP=10 bash bench/solve_memory.sh
#   THREADS=2 bash bench/solve_memory.sh       # adds --threads 2
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
low="${LOW:-200}"
high="${HIGH:-300}"
step="${STEP:-5}"
build="${BUILD_DIR:-$root/build/release}"

if [[ -n "${BUILD_DIR:-}" ]]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLENIX_BUILD_TESTS=OFF >/dev/null
else
    cmake --preset release >/dev/null
fi
cmake --build "$build" --target plenix3d-solve make_bench_tasks -j2 >/dev/null
tasks="$build/bench/tasks"
mkdir -p "$tasks"
"$build/bench/make_bench_tasks" "$tasks" >/dev/null

args=(--limit 100000000)
[[ -n "${THREADS:-}" ]] && args+=(--threads "$THREADS")
printf '%8s %6s %14s %8s\n' "limit MB" status solutions seconds
failed=0
for ((mb = low; mb <= high; mb += step)); do
    status=0
    line="$(prlimit --as=$((mb * 1024 * 1024)) "$build/app/plenix3d-solve" "${args[@]}" \
        "$tasks/dominoes_30x17.f3d" 2>/dev/null | tail -n 1)" || status=$?
    printf '%8s %6s %14s %8s\n' "$mb" "$status" "$(awk '{print $1}' <<<"$line")" \
        "$(awk '{print $(NF-1)}' <<<"$line")"
    if [[ "$status" != 0 && "$status" != 3 ]]; then
        failed=1
    fi
done
if [[ "$failed" != 0 ]]; then
    echo "some runs ended neither with 0 nor with 3" >&2
    exit 1
fi
