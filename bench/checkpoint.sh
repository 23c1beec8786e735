#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What checkpoints cost: plenix3d-solve on TASK without checkpoints and with
# one every S seconds, side by side, RUNS times each (medians of the wall
# time and peak memory), and the checks that the outputs agree.
#
#   bash bench/checkpoint.sh TASK.f3d "S1 S2 ..." [OPTION]...
#   RUNS=5 THREADS=1 BUILD_DIR=/path bash bench/checkpoint.sh ...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
task=$(realpath "$1")
intervals=$2
shift 2
runs=${RUNS:-3}
threads=()
[ -z "${THREADS:-}" ] || threads=(--threads "$THREADS")
build="${BUILD_DIR:-$root/build/release}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLENIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target plenix3d-solve -j2 >/dev/null
solve="$build/app/plenix3d-solve"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run NAME ARGS...: one timed run; appends "seconds MiB" to $work/NAME
run() {
    local name=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/time" "$solve" "${threads[@]}" "$@" "$task" >"$work/out" 2>/dev/null
    sed -E '$ s/, [0-9]+\.[0-9]+ s$//' "$work/out" | md5sum | cut -c1-8 >>"$work/$name.sum"
    awk '{ printf "%s %d\n", $1, $2 / 1024 }' "$work/time" >>"$work/$name"
}
for ((r = 0; r < runs; r++)); do
    run none "$@"
    for s in $intervals; do
        rm -f "$work/cp"
        run "every-$s" "$@" --checkpoint "$work/cp" --checkpoint-every "$s"
    done
done
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf '%-12s %9s %8s %s\n' checkpoints seconds MiB output
for name in none $(for s in $intervals; do echo "every-$s"; done); do
    printf '%-12s %9s %8s %s\n' "$name" "$(cut -d' ' -f1 "$work/$name" | median)" \
        "$(cut -d' ' -f2 "$work/$name" | median)" "$(sort -u "$work/$name.sum" | tr '\n' ' ')"
done
