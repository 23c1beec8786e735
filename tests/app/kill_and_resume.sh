#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A search killed with SIGKILL at random moments and resumed each time ends
# with the output of one that was never interrupted (the time aside).
# Usage: kill_and_resume.sh SOLVER TASK KILLS [OPTION]...
set -uo pipefail
solver=$1 task=$2 kills=$3
shift 3
opts=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seed=${KILL_SEED:-$RANDOM}
RANDOM=$seed
echo "seed $seed"

strip_time() { sed -E '$ s/, [0-9]+\.[0-9]+ s$//'; }

started=$(date +%s%N)
"$solver" "${opts[@]}" --stats "$task" >"$work/whole.out" 2>"$work/whole.err"
whole=$?
# The kills fall early enough that all of them come before the search ends,
# however fast this machine searches: at most a share of the whole run each.
share=$((($(date +%s%N) - started) / 1000000 / (kills + 2)))
[ "$share" -gt 1600 ] && share=1600
[ "$share" -lt 250 ] && share=250
strip_time <"$work/whole.out" >"$work/whole.txt"

checkpoint=$work/run.state
run_killed() {
    timeout -s KILL "$1" "$solver" "${opts[@]}" --stats "${args[@]}" --checkpoint-every 0.25 "$task" \
        >"$work/run.out" 2>"$work/run.err"
}
killed=0 runs=0
status=0
first=1
while :; do
    runs=$((runs + 1))
    if [ "$runs" -gt $((kills * 4)) ]; then
        echo "no end after $runs runs" >&2
        exit 1
    fi
    if [ "$first" = 1 ]; then
        args=(--checkpoint "$checkpoint")
    else
        args=(--resume "$checkpoint")
    fi
    if [ "$killed" -lt "$kills" ]; then
        # SIGKILL after 0.2 s to the share.
        ms=$((200 + RANDOM % (share - 199)))
        run_killed "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))" 2>/dev/null
    else
        "$solver" "${opts[@]}" --stats "${args[@]}" "$task" >"$work/run.out" 2>"$work/run.err"
    fi
    status=$?
    [ -f "$checkpoint" ] && first=0
    if [ "$status" -eq 137 ]; then
        killed=$((killed + 1))
        continue
    fi
    break
done
echo "$killed kills in $runs runs"
strip_time <"$work/run.out" >"$work/run.txt"
if [ "$status" -ne "$whole" ]; then
    echo "exit status $status, not $whole" >&2
    cat "$work/run.err" >&2
    exit 1
fi
if ! cmp -s "$work/whole.txt" "$work/run.txt" || ! cmp -s "$work/whole.err" "$work/run.err"; then
    echo "the output differs from that of one run" >&2
    diff <(tail -3 "$work/whole.txt"; cat "$work/whole.err") <(tail -3 "$work/run.txt"; cat "$work/run.err") >&2
    exit 1
fi
if [ "$killed" -lt "$kills" ]; then
    echo "only $killed kills: the search ended first" >&2
    exit 1
fi
tail -1 "$work/run.out"
