#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# plenix3d-solve in parts: a search ended by SIGTERM and resumed, split into
# jobs that run side by side and merged, gives the output of one solve (the
# time aside); damaged, foreign and mismatched files are refused with exit
# status 2 and the task file is never touched.
# Usage: search_in_parts.sh SOLVER TASK OTHER_TASK [OPTION]...
set -uo pipefail
solver=$1 task=$2 other=$3
shift 3
opts=("$@")
# The options that change the results (--split and --job write no solutions).
bound=()
for o in "$@"; do
    case $o in --print | --svg* | --text*) ;; *) bound+=("$o") ;; esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
strip_time() { sed -E '$ s/, [0-9]+\.[0-9]+ s$//'; }
task_sum=$(md5sum <"$task")

"$solver" "${opts[@]}" --stats "$task" 2>"$work/whole.err" | strip_time >"$work/whole.txt"
whole=${PIPESTATUS[0]}

# Ends on SIGTERM with its checkpoint written, then goes on.
"$solver" "${opts[@]}" --stats --checkpoint "$work/cp" "$task" >/dev/null 2>"$work/term.err" &
pid=$!
sleep 1
kill -TERM "$pid"
wait "$pid"
status=$?
if [ "$status" -eq 143 ]; then
    grep -q -- "--resume" "$work/term.err" || fail "no hint to --resume after SIGTERM"
elif [ "$status" -ne "$whole" ]; then
    fail "SIGTERM: exit status $status"
fi
"$solver" "${opts[@]}" --stats --resume "$work/cp" "$task" 2>"$work/resumed.err" | strip_time >"$work/resumed.txt"
[ "${PIPESTATUS[0]}" -eq "$whole" ] || fail "resumed: exit status"
cmp -s "$work/whole.txt" "$work/resumed.txt" && cmp -s "$work/whole.err" "$work/resumed.err" ||
    fail "resumed after SIGTERM: output differs"
# A checkpoint of an ended search gives the results again.
"$solver" "${opts[@]}" --stats --resume "$work/cp" "$task" 2>/dev/null | strip_time >"$work/again.txt"
cmp -s "$work/whole.txt" "$work/again.txt" || fail "resumed from the final checkpoint: output differs"

# Split, the jobs two at a time, merge.
"$solver" "${bound[@]}" --split 23 "$work/jobs" "$task" >"$work/split.out" || fail "split"
ls "$work"/jobs/*.job | xargs -P 2 -I{} sh -c \
    '"$1" --threads 1 --job "$2" --out "${2%.job}.result" "$3" >/dev/null' sh "$solver" {} "$task" ||
    fail "jobs"
"$solver" "${opts[@]}" --stats --merge "$work/jobs" "$task" 2>"$work/merged.err" | strip_time >"$work/merged.txt"
[ "${PIPESTATUS[0]}" -eq "$whole" ] || fail "merge: exit status"
cmp -s "$work/whole.txt" "$work/merged.txt" && cmp -s "$work/whole.err" "$work/merged.err" ||
    fail "merged: output differs"

# Refusals: exit status 2 and a message naming the problem.
expect_refused() {
    local what=$1 pattern=$2
    shift 2
    "$@" >/dev/null 2>"$work/refused.err"
    local status=$?
    [ "$status" -eq 2 ] || fail "$what: exit status $status, not 2"
    grep -q -- "$pattern" "$work/refused.err" || fail "$what: no message matching '$pattern'"
}
cp "$work/cp" "$work/damaged"
printf 'x' | dd of="$work/damaged" bs=1 seek=40 conv=notrunc 2>/dev/null
expect_refused "damaged checkpoint" "damaged" "$solver" "${opts[@]}" --resume "$work/damaged" "$task"
head -c 50 "$work/cp" >"$work/truncated"
expect_refused "truncated checkpoint" "damaged" "$solver" "${opts[@]}" --resume "$work/truncated" "$task"
expect_refused "a task as checkpoint" "not a checkpoint" "$solver" "${opts[@]}" --resume "$other" "$task"
expect_refused "missing checkpoint" "cannot be read" "$solver" "${opts[@]}" --resume "$work/none" "$task"
expect_refused "another task" "another task" "$solver" "${opts[@]}" --resume "$work/cp" "$other"
expect_refused "other options" "was written" "$solver" --limit 7 --resume "$work/cp" "$task"
expect_refused "a job as checkpoint" "not a checkpoint" "$solver" "${opts[@]}" --resume "$work/jobs/job-00001.job" "$task"
expect_refused "checkpoint over the task" "same file" "$solver" "${opts[@]}" --checkpoint "$task" "$task"
cp "$work/jobs/job-00002.result" "$work/result2"
rm "$work/jobs/job-00002.result"
expect_refused "missing result" "no result of job 2" "$solver" "${opts[@]}" --merge "$work/jobs" "$task"
cp "$work/jobs/job-00003.result" "$work/jobs/job-00002.result"
expect_refused "a result twice" "two results of job 3" "$solver" "${opts[@]}" --merge "$work/jobs" "$task"
head -c 100 "$work/result2" >"$work/jobs/job-00002.result"
expect_refused "damaged result" "damaged" "$solver" "${opts[@]}" --merge "$work/jobs" "$task"
[ "$(md5sum <"$task")" = "$task_sum" ] || fail "the task file changed"

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
