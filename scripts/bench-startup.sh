#!/usr/bin/env bash
# Start-up benchmark: time from starting the process to the first paint of the main window,
# against a minimal Qt program that shows one empty window, both in the same run, with medians
# over 21 alternating starts (bench/bench_startup.cpp). Runs on the offscreen platform, then on
# a virtual X display. The target is a ratio of at most 1.5.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LARKPAGE_BUILD:-$root/build}

bash "$root/scripts/build.sh" -DLARKPAGE_BUILD_BENCH=ON

echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_startup"

echo "== Xvfb"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" "$build/bench/bench_startup"
