#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Slurm scripts of packaging/slurm under a stand-in for sbatch that runs
# each script at once (the array tasks two at a time): the merged output is
# that of one solve, the time aside.
# Usage: slurm_scripts.sh SOLVER TASK [OPTION]...
set -uo pipefail
solver=$1 task=$2
shift 2
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/sbatch" <<'SBATCH'
#!/usr/bin/env bash
array=""
while [[ $1 == --* ]]; do
    case $1 in --array=*) array=${1#--array=} ;; esac
    shift
done
script=$1
shift
if [ -n "$array" ]; then
    last=${array#1-}
    seq "${last%%%*}" | xargs -P 2 -I{} env SLURM_ARRAY_TASK_ID={} SLURM_CPUS_PER_TASK=1 bash "$script" "$@" >/dev/null ||
        exit 1
else
    bash "$script" "$@" >/dev/null || exit 1
fi
echo $RANDOM
SBATCH
chmod +x "$work/bin/sbatch"
strip_time() { sed -E '$ s/, [0-9]+\.[0-9]+ s$//'; }
"$solver" "$@" "$task" | strip_time >"$work/whole.txt"
PATH=$work/bin:$PATH PLENIX3D_SOLVE=$solver bash "$here/packaging/slurm/submit.sh" -j 12 -p 4 "$work/run" "$task" "$@" ||
    { echo "submit.sh failed" >&2; exit 1; }
strip_time <"$work/run/output.txt" >"$work/merged.txt"
if ! cmp -s "$work/whole.txt" "$work/merged.txt"; then
    echo "the merged output differs" >&2
    diff <(tail -2 "$work/whole.txt") <(tail -2 "$work/merged.txt") >&2
    exit 1
fi
# Submitted again, the array keeps the results it has.
touch -d '2000-01-01' "$work/run"/job-*.result
PATH=$work/bin:$PATH PLENIX3D_SOLVE=$solver bash "$here/packaging/slurm/submit.sh" -j 12 "$work/run" "$task" "$@" >/dev/null
if find "$work/run" -name 'job-*.result' -newer "$work/whole.txt" | grep -q .; then
    echo "a second submission searched the jobs again" >&2
    exit 1
fi
tail -1 "$work/run/output.txt"
