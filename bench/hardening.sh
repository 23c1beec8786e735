#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The solver built plainly against the hardened release (PIE, stack protector,
# _FORTIFY_SOURCE=2, full RELRO), alternating runs in one go.
# Usage: bench/hardening.sh PLAIN_SOLVE HARDENED_SOLVE > runs.txt
P=${1:?plain plenix3d-solve}; H=${2:?hardened plenix3d-solve}
ex=$(dirname "$0")/../examples
for task in pentominoes_square_8x8 bedlam_type_4x4x4 pentominoes_10x6; do
 for t in 1 2; do
  for i in 1 2 3 4 5; do
   for b in P H; do
    bin=${!b}
    /usr/bin/time -f "%e %M" -o /tmp/tm $bin --threads $t $ex/$task.f3d > /dev/null 2>&1
    echo "$task $t $b $(cat /tmp/tm)"
   done
  done
 done
done
