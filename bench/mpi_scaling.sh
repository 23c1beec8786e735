#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# plenix3d-mpi with 1 and 2 ranks (one thread each, and all cores each)
# beside plenix3d-solve, side by side, RUNS times each: medians of the time
# that the last line prints, and the check that every output is the same.
#
#   bash bench/mpi_scaling.sh [TASK.f3d] [OPTION]...   # default: 8x8 square, --count
#   RUNS=5 BUILD_DIR=/path bash bench/mpi_scaling.sh ...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
task=$(realpath "${1:-$root/examples/pentominoes_square_8x8.f3d}")
[ $# -gt 0 ] && shift
options=("$@")
[ ${#options[@]} -gt 0 ] || options=(--count)
runs=${RUNS:-3}
build="${BUILD_DIR:-$root/build/mpi-release}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLENIX_BUILD_TESTS=OFF -DPLENIX_GUI=OFF \
    -DPLENIX_MPI=ON >/dev/null
cmake --build "$build" --target plenix3d-solve plenix3d-mpi -j2 >/dev/null
solve="$build/app/plenix3d-solve"
mpi="$build/cluster/plenix3d-mpi"
mpirun=(mpirun --oversubscribe --bind-to none)
[ "$(id -u)" -ne 0 ] || mpirun+=(--allow-run-as-root)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A command=(
    ["solve, 1 thread"]="$solve --threads 1"
    ["solve, all cores"]="$solve"
    ["mpi 1 rank, 1 thread"]="${mpirun[*]} -np 1 $mpi --threads 1"
    ["mpi 2 ranks, 1 thread"]="${mpirun[*]} -np 2 $mpi --threads 1"
    ["mpi 1 rank, all cores"]="${mpirun[*]} -np 1 $mpi"
    ["mpi 2 ranks, all cores"]="${mpirun[*]} -np 2 $mpi"
)
order=("solve, 1 thread" "solve, all cores" "mpi 1 rank, 1 thread" "mpi 2 ranks, 1 thread"
       "mpi 1 rank, all cores" "mpi 2 ranks, all cores")
for ((r = 0; r < runs; r++)); do
    for name in "${order[@]}"; do
        # shellcheck disable=SC2086
        ${command[$name]} "${options[@]}" "$task" >"$work/out" 2>/dev/null
        tail -1 "$work/out" | sed -E 's/.*, ([0-9.]+) s$/\1/' >>"$work/$name.time"
        sed -E '$ s/, [0-9]+\.[0-9]+ s$//' "$work/out" | md5sum | cut -c1-8 >>"$work/$name.sum"
    done
done
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "$(basename "$task") ${options[*]}, medians of $runs"
for name in "${order[@]}"; do
    printf '%-24s %8s s  output %s\n' "$name" "$(median <"$work/$name.time")" "$(sort -u "$work/$name.sum" | tr '\n' ' ')"
done
