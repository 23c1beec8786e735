#!/usr/bin/env bash
# Merges the results of every job of a split search into the output of one
# solve, in DIR/output.txt (standard output of the job as well).
# Submitted by submit.sh after the array: sbatch merge.sbatch SOLVER DIR TASK [OPTION]...
#SBATCH --job-name=plenix3d-merge
#SBATCH --cpus-per-task=4
#SBATCH --time=4:00:00
set -euo pipefail
solver=$1 dir=$2 task=$3
shift 3
threads=()
[ -n "${SLURM_CPUS_PER_TASK:-}" ] && threads=(--threads "$SLURM_CPUS_PER_TASK")
"$solver" "${threads[@]}" "$@" --merge "$dir" "$task" | tee "$dir/output.txt"
