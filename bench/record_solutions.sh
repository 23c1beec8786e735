#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the recording of many solutions: plenix3d-solve with one thread on the
# domino tasks of bench/make_bench_tasks, storing 10^4, 10^5 and 10^6 solutions
# (the notched square also 2 x 10^6) with --limit N, and all 646831 solutions of
# 28 dominoes in a 7 x 8 rectangle.
# The notched 8 x 8 square has no symmetry, so every filling is a new solution
# and the time should grow with N alone; the whole 8 x 8 square has four turns,
# so every filling is looked up up to four times (the rectangle: two). Prints
# per case the median of the solver's own time (set-up and search, its summary
# line), the time per solution and the largest peak memory (maximum resident
# set, /usr/bin/time -v).
#
# With BEFORE, the program of that commit is built beside (from `git archive`)
# and run interleaved with this one, each case alternately; the solution counts
# must agree, and so must the --print output of the smallest limit of each task.
#
#   bash bench/record_solutions.sh                 # this tree only, 5 runs per case
#   bash bench/record_solutions.sh '7x8'           # only the cases ("task limit") matching
#   BEFORE=88c09e6 bash bench/record_solutions.sh  # side by side with that commit
#   RUNS=3 BEFORE_RUNS=1 BEFORE=... bash bench/record_solutions.sh  # fewer slow runs
#   THREADS=2 bash bench/record_solutions.sh       # another thread count
#   BUILD_DIR=/path bash bench/record_solutions.sh # an existing or new release build
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
runs="${RUNS:-5}"
before_runs="${BEFORE_RUNS:-$runs}"
threads="${THREADS:-1}"
build="${BUILD_DIR:-$root/build/release}"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLENIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target plenix3d-solve make_bench_tasks -j2 >/dev/null
after="$build/app/plenix3d-solve"
tasks="$build/bench/tasks"
mkdir -p "$tasks"
"$build/bench/make_bench_tasks" "$tasks" >/dev/null

before=""
if [[ -n "${BEFORE:-}" ]]; then
    rev="$(git rev-parse --short "$BEFORE")"
    old="$build/before-$rev"
    if [[ ! -x "$old/build/app/plenix3d-solve" ]]; then
        rm -rf "$old"
        mkdir -p "$old/src"
        git archive "$rev" | tar -x -C "$old/src"
        cmake -S "$old/src" -B "$old/build" -DCMAKE_BUILD_TYPE=Release -DPLENIX_BUILD_TESTS=OFF \
            >/dev/null
        cmake --build "$old/build" --target plenix3d-solve -j2 >/dev/null
    fi
    before="$old/build/app/plenix3d-solve"
fi

cases=(
    "dominoes_8x8_notched 10000"
    "dominoes_8x8_notched 100000"
    "dominoes_8x8_notched 1000000"
    "dominoes_8x8_notched 2000000"
    "dominoes_8x8 10000"
    "dominoes_8x8 100000"
    "dominoes_8x8 1000000"
    "dominoes_7x8 100000000"
)

# One run: program, task, limit; prints "solutions seconds peak_kb".
run() {
    local out
    out="$( { /usr/bin/time -v "$1" --threads "$threads" --limit "$3" "$tasks/$2.f3d" \
        | tail -n 1; } 2>&1)"
    awk '/solutions,/ {n = $1; t = $(NF-1)} /Maximum resident set size/ {m = $NF}
         END {print n, t, m}' <<<"$out"
}
median() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }
# The largest of the numbers.
largest() { printf '%s\n' "$@" | sort -g | tail -n 1; }

if [[ -n "$before" ]]; then
    # The same solutions in the same order: the set decides membership only.
    for task in dominoes_8x8_notched dominoes_8x8 dominoes_7x8; do
        a="$("$after" --threads "$threads" --limit 10000 --print "$tasks/$task.f3d" \
            | sed '$d' | md5sum)"
        b="$("$before" --threads "$threads" --limit 10000 --print "$tasks/$task.f3d" \
            | sed '$d' | md5sum)"
        if [[ "$a" != "$b" ]]; then
            echo "$task --limit 10000: --print differs from $rev's" >&2
            exit 1
        fi
    done
    echo "--print of the first 10000 solutions of each task: the same as $rev's"
    echo
    echo "| task | --limit | solutions | $rev s | now s | $rev µs/sol | now µs/sol | $rev peak MiB | now peak MiB |"
    echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|"
else
    echo "| task | --limit | solutions | s | µs/sol | peak MiB |"
    echo "|---|---:|---:|---:|---:|---:|"
fi

pattern="${1:-.}"
for c in "${cases[@]}"; do
    grep -Eq -- "$pattern" <<<"$c" || continue
    read -r task limit <<<"$c"
    now_s=() now_kb=() old_s=() old_kb=()
    solutions=""
    total="$runs"
    [[ -n "$before" ]] && ((before_runs > total)) && total="$before_runs"
    for ((i = 0; i < total; i++)); do
        if ((i < runs)); then
            read -r n s kb <<<"$(run "$after" "$task" "$limit")"
            now_s+=("$s") now_kb+=("$kb")
            if [[ -n "$solutions" && "$n" != "$solutions" ]]; then
                echo "$task --limit $limit: $n solutions, $solutions before" >&2
                exit 1
            fi
            solutions="$n"
        fi
        if [[ -n "$before" ]] && ((i < before_runs)); then
            read -r n s kb <<<"$(run "$before" "$task" "$limit")"
            old_s+=("$s") old_kb+=("$kb")
            if [[ -n "$solutions" && "$n" != "$solutions" ]]; then
                echo "$task --limit $limit: $rev stored $n solutions, this tree $solutions" >&2
                exit 1
            fi
        fi
    done
    per() { awk -v s="$1" -v n="$solutions" 'BEGIN { printf "%.2f", s * 1e6 / n }'; }
    mib() { awk -v k="$1" 'BEGIN { printf "%.0f", k / 1024 }'; }
    t="$(median "${now_s[@]}")"
    if [[ -n "$before" ]]; then
        o="$(median "${old_s[@]}")"
        printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$task" "$limit" "$solutions" \
            "$o" "$t" "$(per "$o")" "$(per "$t")" "$(mib "$(largest "${old_kb[@]}")")" \
            "$(mib "$(largest "${now_kb[@]}")")"
    else
        printf '| %s | %s | %s | %s | %s | %s |\n' "$task" "$limit" "$solutions" "$t" \
            "$(per "$t")" "$(mib "$(largest "${now_kb[@]}")")"
    fi
done
