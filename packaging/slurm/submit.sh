#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts (or solves) a task on a Slurm cluster without MPI: splits the search
# into K job files, submits them as a job array and the merge after it.
# Usage: submit.sh [-j K] [-p PARALLEL] DIR TASK [OPTION]...
#   K         jobs (default 1000); PARALLEL: array tasks running at once
#   OPTION    --count, --limit N, --rotation M, --print, --stats, as for
#             plenix3d-solve (--count is the usual choice for big counts)
# Set PLENIX3D_SOLVE to the solver's path if it is not on PATH. The output of
# the merge ends up in DIR/output.txt.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=1000 parallel=""
while getopts "j:p:" o; do
    case $o in
        j) jobs=$OPTARG ;;
        p) parallel="%$OPTARG" ;;
        *) echo "usage: $0 [-j K] [-p PARALLEL] DIR TASK [OPTION]..." >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || { echo "usage: $0 [-j K] [-p PARALLEL] DIR TASK [OPTION]..." >&2; exit 2; }
dir=$1 task=$(realpath "$2")
shift 2
solver=$(command -v "${PLENIX3D_SOLVE:-plenix3d-solve}")
# The options that change the results go into the job files; the others
# only matter to the merge.
bound=()
for o in "$@"; do
    case $o in --print | --stats | --svg* | --text*) ;; *) bound+=("$o") ;; esac
done
mkdir -p "$dir"
dir=$(realpath "$dir")
"$solver" "${bound[@]}" --split "$jobs" "$dir" "$task"
count=$(ls "$dir"/job-*.job | wc -l)
array=$(sbatch --parsable --array="1-$count$parallel" --output="$dir/slurm-%A_%a.out" \
    "$here/job-array.sbatch" "$solver" "$dir" "$task")
sbatch --parsable --dependency="afterok:$array" --output="$dir/slurm-merge-%j.out" \
    "$here/merge.sbatch" "$solver" "$dir" "$task" "$@"
echo "submitted: $count jobs as array $array, then the merge; the output goes to $dir/output.txt"
