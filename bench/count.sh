#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts the sample tasks with plenix3d-solve --count and, beside each count,
# a solve that keeps every solution (--limit 100000000): both must give the
# same count and dead ends (the script stops otherwise). Prints per task the
# count, the dead ends, both times and both peak memories (maximum resident
# set, /usr/bin/time). Tasks the check refuses are skipped; a run past TIMEOUT
# seconds is cut and shown as "-".
#
#   bash bench/count.sh                      # every sample, all cores
#   bash bench/count.sh 'onesided|bedlam'    # the samples whose file matches
#   THREADS=1 bash bench/count.sh            # one thread
#   STORED=0 bash bench/count.sh             # the counts alone
#   TIMEOUT=3600 BUILD_DIR=/path bash bench/count.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
threads="${THREADS:-0}"
timeout_s="${TIMEOUT:-600}"
stored="${STORED:-1}"
build="${BUILD_DIR:-$root/build/release}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLENIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target plenix3d-solve -j2 >/dev/null
solve="$build/app/plenix3d-solve"
thread_args=()
[[ "$threads" == 0 ]] || thread_args=(--threads "$threads")

# run ARGS...: sets out (the last line or "") and peak (MiB)
run() {
    local log
    log="$(mktemp)"
    out="$( { /usr/bin/time -f '%M' -o "$log" timeout "$timeout_s" "$solve" "${thread_args[@]}" "$@" 2>/dev/null || true; } | tail -n 1)"
    peak=$(( $(tail -n 1 "$log") / 1024 ))
    rm -f "$log"
}

printf '%-40s %12s %14s %9s %9s %8s %8s\n' task solutions 'dead ends' 'count s' 'kept s' 'cnt MiB' 'kept MiB'
pattern="${1:-.}"
while IFS=$'\t' read -r file _ _ _ _ result _; do
    [[ "$file" == *.f3d && "$file" =~ $pattern && "$result" != refused ]] || continue
    run --count "examples/$file"
    count_out="$out" count_peak=$peak
    kept_out="" kept_peak=""
    if [[ "$stored" != 0 ]]; then
        run --limit 100000000 "examples/$file"
        kept_out="$out" kept_peak=$peak
    fi
    read -r n _ d _ _ t _ <<<"${count_out:-- - - - - - -}"
    read -r kn _ kd _ _ kt _ <<<"${kept_out:-- - - - - - -}"
    if [[ "$stored" != 0 && "$n" != - && "$kn" != - && ( "$n" != "$kn" || "$d" != "$kd" ) ]]; then
        echo "$file: --count gave $n solutions, $d dead ends; the kept solve $kn, $kd" >&2
        exit 1
    fi
    printf '%-40s %12s %14s %9s %9s %8s %8s\n' "$file" "$n" "$d" "${t:--}" "${kt:--}" "$count_peak" "${kept_peak:--}"
done < examples/index.tsv
