#!/usr/bin/env bash
# Times plenix3d-solve on the sample tasks listed in examples/index.tsv: builds
# the release preset, runs every task several times, checks its solution count
# against the catalogue and prints the median and the fastest solve time (the
# time in the solver's summary line: set-up and search, one thread). A task the
# check refuses is run once and must exit with status 1; a task that only
# claims a filling runs with --limit 1.
#
#   bash bench/run.sh            # 5 runs per task (1 for those of about a minute)
#   bash bench/run.sh 'soma|pentominoes_1'   # only the files matching the pattern
#   RUNS=9 MINUTE_RUNS=3 bash bench/run.sh   # more runs
#   BUILD_DIR=/path bash bench/run.sh   # an existing or new release build elsewhere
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

pattern="${1:-.}"
minute_runs="${MINUTE_RUNS:-1}"

printf '%-38s %10s %12s %10s %10s\n' task solutions "dead ends" "median s" "best s"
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
    times=()
    summary=""
    for ((i = 0; i < n; i++)); do
        summary="$("$solve" "${args[@]}" "$path" | tail -n 1)"
        times+=("$(awk '{print $(NF-1)}' <<<"$summary")")
    done
    solutions="$(awk '{print $1}' <<<"$summary")"
    dead="$(awk '{print $3}' <<<"$summary")"
    if [[ "$solutions" != "$expected" ]]; then
        echo "$file: $solutions solutions, expected $expected" >&2
        exit 1
    fi
    sorted="$(printf '%s\n' "${times[@]}" | sort -g)"
    median="$(sed -n "$(( (n + 1) / 2 ))p" <<<"$sorted")"
    best="$(head -n 1 <<<"$sorted")"
    printf '%-38s %10s %12s %10s %10s\n' "$file" "$solutions" "$dead" "$median" "$best"
done <examples/index.tsv
