#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How evenly a search splits into jobs: cuts TASK into K jobs with
# plenix3d-solve --split, searches every job on one thread and prints the
# distribution of the job sizes (search nodes and seconds), the checks that
# the jobs add up to one solve, and what that means for many machines.
#
#   bash bench/job_sizes.sh TASK.f3d [K] [OPTION]...     # default K 1000, --count
#   BUILD_DIR=/path bash bench/job_sizes.sh ...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
task=$(realpath "$1")
jobs=${2:-1000}
shift $(($# >= 2 ? 2 : 1))
options=("$@")
[ ${#options[@]} -gt 0 ] || options=(--count)
build="${BUILD_DIR:-$root/build/release}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLENIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target plenix3d-solve -j2 >/dev/null
solve="$build/app/plenix3d-solve"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$solve" "${options[@]}" --threads 1 --stats "$task" >"$work/whole.out" 2>"$work/whole.err"
"$solve" "${options[@]}" --split "$jobs" "$work/jobs" "$task" >/dev/null
for job in "$work"/jobs/*.job; do
    "$solve" --threads 1 --stats --job "$job" --out "${job%.job}.result" "$task" >"${job%.job}.out" 2>"${job%.job}.err"
done
"$solve" --stats --merge "$work/jobs" "$task" >"$work/merged.out" 2>"$work/merged.err"

python3 - "$work" "$(basename "$task")" <<'PY'
import glob, re, statistics, sys
work, name = sys.argv[1], sys.argv[2]
nodes, secs = [], []
for out in sorted(glob.glob(work + "/jobs/job-*.out")):
    m = re.search(r", ([0-9.]+) s$", open(out).read().strip())
    secs.append(float(m.group(1)))
    nodes.append(int(open(out[:-4] + ".err").read().split()[0]))
whole_nodes = int(open(work + "/whole.err").read().split()[0])
whole_last = open(work + "/whole.out").read().strip().splitlines()[-1]
merged_last = open(work + "/merged.out").read().strip().splitlines()[-1]
strip = lambda s: re.sub(r", [0-9.]+ s$", "", s)
total = sum(nodes)
n = len(nodes)
q = lambda p: sorted(nodes)[min(n - 1, int(p * n))]
print(f"{name}: {n} jobs, {total} nodes in all (one solve: {whole_nodes}), "
      f"merged output {'identical' if strip(whole_last) == strip(merged_last) else 'DIFFERENT'}: {strip(merged_last)}")
print(f"nodes per job: min {min(nodes)}, median {q(0.5)}, 90% {q(0.9)}, 99% {q(0.99)}, max {max(nodes)}; "
      f"mean {total / n:.0f}")
big = sorted(nodes, reverse=True)
for k in (1, 10, 100):
    if k <= n:
        print(f"largest {k} job(s): {100 * sum(big[:k]) / total:.1f} % of the nodes")
print(f"seconds: sum {sum(secs):.2f}, largest job {max(secs):.3f}")
# Machines kept busy: the run cannot end before its largest job, so M
# machines need the largest job to be at most total / M.
print(f"busy machines at most: total / largest job = {total / max(nodes):.1f}")
PY
