#!/usr/bin/env bash
# Times plenix3d-solve on the sample tasks: builds the release preset, runs
# every task several times and prints the median and the fastest solve time
# (the time in the solver's summary line: set-up and search, one thread).
#
#   bash bench/run.sh            # 5 runs per task
#   RUNS=9 bash bench/run.sh     # more runs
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

# task file, orientation mode override (- for the file's own), expected solutions
tasks=(
    "soma_3x3x3.f3d - 480"
    "pentominoes_20x3.f3d - 2"
    "pentominoes_15x4.f3d - 368"
    "pentominoes_12x5.f3d - 1010"
    "pentominoes_10x6.f3d - 2339"
    "pentominoes_8x8_hole.f3d - 65"
    "pentominoes_10x3x2.f3d - 24"
    "pentominoes_6x5x2.f3d - 528"
    "pentominoes_5x4x3.f3d - 7880"
)

printf '%-26s %10s %12s %10s %10s\n' task solutions "dead ends" "median s" "best s"
for entry in "${tasks[@]}"; do
    read -r file mode expected <<<"$entry"
    args=()
    [[ "$mode" != "-" ]] && args+=(--rotation "$mode")
    times=()
    summary=""
    for ((i = 0; i < runs; i++)); do
        summary="$("$solve" "${args[@]}" "examples/$file" | tail -n 1)"
        times+=("$(awk '{print $(NF-1)}' <<<"$summary")")
    done
    solutions="$(awk '{print $1}' <<<"$summary")"
    dead="$(awk '{print $3}' <<<"$summary")"
    if [[ "$solutions" != "$expected" ]]; then
        echo "$file: $solutions solutions, expected $expected" >&2
        exit 1
    fi
    sorted="$(printf '%s\n' "${times[@]}" | sort -g)"
    median="$(sed -n "$(( (runs + 1) / 2 ))p" <<<"$sorted")"
    best="$(head -n 1 <<<"$sorted")"
    printf '%-26s %10s %12s %10s %10s\n' "$file" "$solutions" "$dead" "$median" "$best"
done
