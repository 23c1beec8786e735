#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Responsiveness of the main window during a solve (offscreen): builds the
# release preset and runs bench/window_latency.cpp on the twelve pentominoes in
# the 5 x 4 x 3 box. Prints the median and worst delay of an event posted every
# 20 ms while the window is idle and while it solves, the time from "Стоп" to
# browsing, and the time of closing the window during a solve.
#
#   bash bench/window_latency.sh [TASK.f3d] [STOP_RUNS] [CLOSE_RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target window_latency >/dev/null
QT_QPA_PLATFORM=offscreen "$root/build/release/bench/window_latency" "$@"
