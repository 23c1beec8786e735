#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the remaining time that `plenix3d-solve --progress` shows: runs every
# sample of examples/index.tsv that is not marked instant once with one thread,
# stamps each progress line with the wall clock, and for the samples that take
# more than 2 s compares the estimate shown at 25 %, 50 % and 75 % of the wall
# time (the last line before that moment) with the true remaining time at the
# moment of that line. Writes a markdown table with the ratio estimate/true per
# point and whether it is within a factor of 2, and a count per point.
#
#   bash bench/estimate.sh                      # table on standard output
#   OUT=bench/results/estimate.md bash bench/estimate.sh
#   SKIP='15x6|18x5' bash bench/estimate.sh     # leave out the runs matching SKIP
#                                               # (file name, then " --limit N" if any)
#   MAX_SECONDS=60 bash bench/estimate.sh       # a run past this is stopped and listed
#   SOLVE=/path/plenix3d-solve bash bench/estimate.sh   # this binary, no build
#   LOGS=/tmp/logs bash bench/estimate.sh       # keep the stamped lines per sample
#   LIMITS='100000' bash bench/estimate.sh      # the samples that stop at the limit
#                                               # also with --limit 100000 (longer solves)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

if [[ -z "${SOLVE:-}" ]]; then
    build="${BUILD_DIR:-$root/build/rel}"
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLENIX_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build" --target plenix3d-solve -j2 >/dev/null
    SOLVE="$build/app/plenix3d-solve"
fi
skip="${SKIP:-}"
max_seconds="${MAX_SECONDS:-90}"
logs="${LOGS:-$(mktemp -d)}"
mkdir -p "$logs"
read -r -a limits <<<"${LIMITS:-}"

# Stamps each line read with the wall clock in seconds.
stamp() {
    local line
    while IFS= read -r line; do
        printf '%s\t%s\n' "${EPOCHREALTIME/,/.}" "$line"
    done
}

rows=()
short=()
skipped=()
# Runs one solve: file, catalogue result, limit ("" for the default).
run_one() {
    local file="$1" result="$2" limit="$3"
    local name="$file" args=(--progress --threads 1)
    if [[ -n "$limit" ]]; then
        name="$file --limit $limit"
        args+=(--limit "$limit")
    fi
    if [[ -n "$skip" ]] && grep -Eq -- "$skip" <<<"$name"; then
        skipped+=("$name (left out)")
        return
    fi
    local log="$logs/${file%.f3d}${limit:+-$limit}.log"
    local start end status=0
    start="${EPOCHREALTIME/,/.}"
    { timeout "$max_seconds" "$SOLVE" "${args[@]}" "examples/$file" 2>&1 >"$log.out" \
        | stamp >"$log"; } || status=$?
    end="${EPOCHREALTIME/,/.}"
    if [[ "$status" != 0 ]]; then
        skipped+=("$name (stopped after $max_seconds s)")
        return
    fi
    local wall
    wall="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')"
    if awk -v w="$wall" 'BEGIN { exit !(w <= 2) }'; then
        short+=("$name ($wall s)")
        return
    fi
    local solutions row
    solutions="$(tail -n 1 "$log.out" | awk '{print $1}')"
    # Lines: stamp, "E s, R s left, D dead ends, N solutions".
    row="$(awk -F'\t' -v start="$start" -v end="$end" '
        {
            split($2, w, " ")
            t[NR] = $1
            r[NR] = (w[3] == "?" ? -1 : w[3])
        }
        END {
            out = ""
            for (q = 1; q <= 3; ++q) {
                at = start + q * 0.25 * (end - start)
                k = 0
                for (i = 1; i <= NR; ++i)
                    if (t[i] <= at)
                        k = i
                if (k == 0 || r[k] < 0) {
                    out = out " | – | – | –"
                    continue
                }
                truth = end - t[k]
                ratio = r[k] / truth
                ok = (ratio >= 0.5 && ratio <= 2) ? "yes" : "**no**"
                out = out sprintf(" | %s | %.1f | %.2f %s", r[k], truth, ratio, ok)
            }
            print out " |"
        }' "$log")"
    rows+=("| $name | $result | $solutions | $wall$row")
}

while IFS=$'\t' read -r file _box _cells _figures _mode result _expected speed _rest; do
    [[ "$file" == \#* || "$file" == file ]] && continue
    [[ "$speed" == instant || "$result" == refused || "$result" == exists ]] && continue
    run_one "$file" "$result" ""
    if [[ "$result" == limit ]]; then
        for limit in "${limits[@]}"; do
            run_one "$file" "$result" "$limit"
        done
    fi
done <examples/index.tsv

# The count line of a table's rows: per point, the runs within a factor of 2
# out of those with a progress line by then.
summary() {
    awk -F'|' '
        {
            ++runs
            for (q = 0; q < 3; ++q) {
                c = $(8 + 3 * q)
                if (c ~ /yes/) ++yes[q]
                if (c ~ /yes|no/) ++shown[q]
            }
        }
        END {
            printf "Within a factor of 2 (of the runs with a progress line by then; %d runs):", runs
            split("25 %,50 %,75 %", at, ",")
            for (q = 0; q < 3; ++q)
                printf "%s %s %d of %d", (q ? "," : ""), at[q + 1], yes[q], shown[q]
            printf ".\n"
        }'
}

echo_table() {
    echo "Remaining time shown by \`plenix3d-solve --progress --threads 1\` against the true"
    echo "remaining time, at 25 %, 50 % and 75 % of each solve's wall time."
    echo "Binary: \`$SOLVE\`, $(date -u +%Y-%m-%d), $(nproc) cores shared with other work."
    echo "Each point is the last progress line before that moment: the estimate it showed"
    echo "(s), the true remaining time from that line to the end (s), their ratio and"
    echo "whether it is within a factor of 2."
    echo
    echo "| sample | result | solutions | wall s | 25 % est | true | ratio | 50 % est | true | ratio | 75 % est | true | ratio |"
    echo "|---|---|---:|---:|---:|---:|---|---:|---:|---|---:|---:|---|"
    printf '%s\n' "${rows[@]}"
    echo
    printf '%s\n' "${rows[@]}" | summary
    if ((${#short[@]})); then
        echo
        echo "Done within 2 s, not in the table: ${short[*]}."
    fi
    if ((${#skipped[@]})); then
        echo
        echo "Not run to the end: ${skipped[*]}."
    fi
}
if [[ -n "${OUT:-}" ]]; then
    echo_table >"$OUT"
    cat "$OUT"
else
    echo_table
fi
