#!/usr/bin/env python3
"""Compares ways to estimate the remaining time of a solve that stops at the
solution limit, from the stamped progress lines that bench/estimate.sh keeps
(LOGS=dir): the average rate since the start, elapsed * (limit - found) / found,
against the rate over the last line, the last three lines and the second half
of the elapsed time. For every progress line of a run that reached its limit
it takes |log(estimate / true remaining)| and prints the mean, the largest and
how many lines are within a factor of 2, per run and over all runs.

    LOGS=/tmp/est bash bench/estimate.sh && python3 bench/estimate_rates.py /tmp/est
"""
import glob
import math
import re
import sys

WAYS = [("average", None), ("last line", 1), ("last 3 lines", 3), ("second half", "half")]


def read_run(log):
    """(limit, total seconds, [(seconds, found)]) or None for a run short of its limit."""
    with open(log + ".out") as f:
        last = f.read().strip().splitlines()[-1:]
    m = re.match(r"(\d+) solutions, \d+ dead ends, ([\d.]+) s", last[0] if last else "")
    if not m:
        return None
    tail = re.search(r"-(\d+)\.log$", log)
    limit = int(tail.group(1)) if tail else 10000
    if int(m.group(1)) < limit:
        return None
    points = []
    with open(log) as f:
        for line in f:
            stamp, text = line.rstrip("\n").split("\t")
            points.append((float(stamp), int(text.split(", ")[3].split()[0])))
    if len(points) < 2:
        return None
    start = points[0][0] - 1.0  # the first line comes 1 s into the search
    return limit, float(m.group(2)), [(t - start, n) for t, n in points]


def estimate(way, points, i, limit):
    t, n = points[i]
    if way is None:
        return t * (limit - n) / n if n else None
    if way == "half":
        j = max([k for k in range(i) if points[k][0] <= t / 2], default=-1)
    else:
        j = i - way
    t0, n0 = points[j] if j >= 0 else (0.0, 0)
    return (t - t0) * (limit - n) / (n - n0) if n > n0 else None


def main():
    total = {name: [] for name, _ in WAYS}
    for log in sorted(glob.glob(sys.argv[1] + "/*.log")):
        run = read_run(log)
        if not run:
            continue
        limit, seconds, points = run
        print(f"{log.split('/')[-1]}: {seconds} s, {len(points)} lines")
        for name, way in WAYS:
            errors = []
            for i, (t, _n) in enumerate(points):
                truth = seconds - t
                e = estimate(way, points, i, limit)
                if truth >= 0.3 and e is not None:
                    errors.append(abs(math.log(max(e, 1.0) / truth)))
            total[name] += errors
            within = sum(x <= math.log(2) for x in errors)
            print(f"  {name:13} mean {sum(errors) / len(errors):.3f}  largest {max(errors):.3f}"
                  f"  within 2: {within}/{len(errors)}")
    for name, errors in total.items():
        within = sum(x <= math.log(2) for x in errors)
        print(f"all {name:13} mean {sum(errors) / len(errors):.3f}  within 2: {within}/{len(errors)}")


if __name__ == "__main__":
    main()
