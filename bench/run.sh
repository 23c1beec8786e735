#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times plenix3d-solve on the sample tasks listed in examples/index.tsv: builds
# the release preset, runs every task several times with one thread and with
# every core, checks its solution count and dead ends (the same for both)
# against the catalogue and prints both medians (the time in the solver's
# summary line: set-up and search), their ratio and the largest peak memory
# (maximum resident set, /usr/bin/time). A task the check refuses is run once
# and must exit with status 1; a task that only claims a filling runs with
# --limit 1.
#
#   bash bench/run.sh            # 5 runs per task (1 for those of about a minute)
#   bash bench/run.sh 'soma|pentominoes_1'   # only the files matching the pattern
#   RUNS=9 MINUTE_RUNS=3 bash bench/run.sh   # more runs
#   BUILD_DIR=/path bash bench/run.sh   # an existing or new release build elsewhere
#   THREADS=2 bash bench/run.sh   # the all-core runs with 2 threads
#   BUSY=2 bash bench/run.sh      # beside 2 busy processes (yes > /dev/null) all along
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
runs="${RUNS:-5}"

if [[ -n "${BUILD_DIR:-}" ]]; then
    cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DPLENIX_BUILD_TESTS=OFF >/dev/null
    cmake --build "$BUILD_DIR" --target plenix3d-solve -j2 >/dev/null
    solve="$BUILD_DIR/app/plenix3d-solve"
else
    cmake --preset release >/dev/null
    cmake --build --preset release --target plenix3d-solve >/dev/null
    solve="$root/build/release/app/plenix3d-solve"
fi

busy=()
stop_busy() { [[ ${#busy[@]} -eq 0 ]] || kill "${busy[@]}" 2>/dev/null || true; }
trap stop_busy EXIT
for ((i = 0; i < ${BUSY:-0}; i++)); do
    yes >/dev/null &
    busy+=($!)
done

pattern="${1:-.}"
minute_runs="${MINUTE_RUNS:-1}"

cores="${THREADS:-$(nproc)}"
printf '%-38s %10s %12s %9s %9s %6s %8s\n' task solutions "dead ends" "1 thr s" "$cores thr s" ratio "peak MiB"
while IFS=$'\t' read -r file _box _cells _figures _mode result expected speed _rest; do
    [[ "$file" == \#* || "$file" == file ]] && continue
    grep -Eq -- "$pattern" <<<"$file" || continue
    path="examples/$file"
    if [[ "$result" == refused ]]; then
        status=0
        "$solve" "$path" >/dev/null 2>&1 || status=$?
        if [[ "$status" != 1 ]]; then
            echo "$file: exit status $status, expected the check to refuse it" >&2
            exit 1
        fi
        printf '%-38s %10s\n' "$file" refused
        continue
    fi
    args=()
    [[ "$result" == exists ]] && args+=(--limit 1)
    n="$runs"
    [[ "$speed" == minute ]] && n="$minute_runs"
    one=()
    all=()
    peak=0
    summary=""
    for ((i = 0; i < n; i++)); do
        for threads in 1 "$cores"; do
            line="$( { /usr/bin/time -f 'peak %M' "$solve" --threads "$threads" "${args[@]}" "$path" \
                | tail -n 1; } 2>&1 | grep -E '^peak|solutions,')"
            summary_now="$(grep 'solutions,' <<<"$line")"
            kb="$(grep '^peak' <<<"$line" | awk '{print $2}')"
            ((kb > peak)) && peak="$kb"
            if [[ -n "$summary" && "${summary_now%,*}" != "${summary%,*}" ]]; then
                echo "$file: '$summary_now' with $threads threads, '$summary' before" >&2
                exit 1
            fi
            summary="$summary_now"
            t="$(awk '{print $(NF-1)}' <<<"$summary_now")"
            if [[ "$threads" == 1 ]]; then one+=("$t"); else all+=("$t"); fi
        done
    done
    solutions="$(awk '{print $1}' <<<"$summary")"
    dead="$(awk '{print $3}' <<<"$summary")"
    if [[ "$solutions" != "$expected" ]]; then
        echo "$file: $solutions solutions, expected $expected" >&2
        exit 1
    fi
    median() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }
    m1="$(median "${one[@]}")"
    mn="$(median "${all[@]}")"
    ratio="$(awk -v a="$m1" -v b="$mn" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
    printf '%-38s %10s %12s %9s %9s %6s %8s\n' "$file" "$solutions" "$dead" "$m1" "$mn" "$ratio" \
        "$((peak / 1024))"
done <examples/index.tsv
