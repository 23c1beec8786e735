#!/usr/bin/env bash
# One job of a split search per array task: searches DIR/job-N.job into
# DIR/job-N.result with every core Slurm gives it. A result already there is
# kept, so the array can simply be submitted again after a failure.
# Submitted by submit.sh as: sbatch --array=1-K job-array.sbatch SOLVER DIR TASK
#SBATCH --job-name=plenix3d-job
#SBATCH --cpus-per-task=4
#SBATCH --time=24:00:00
set -euo pipefail
solver=$1 dir=$2 task=$3
id=${SLURM_ARRAY_TASK_ID:?run as a Slurm job array}
job=$(ls "$dir"/job-*.job | sed -n "${id}p")
[ -n "$job" ] || { echo "no job number $id in $dir" >&2; exit 2; }
result=${job%.job}.result
[ -f "$result" ] && exit 0
threads=()
[ -n "${SLURM_CPUS_PER_TASK:-}" ] && threads=(--threads "$SLURM_CPUS_PER_TASK")
exec "$solver" "${threads[@]}" --job "$job" --out "$result" "$task"
