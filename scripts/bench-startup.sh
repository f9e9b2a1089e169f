#!/usr/bin/env bash
# Start-up benchmark: time from starting the process to the first paint of the main window,
# against a minimal Qt program that shows one empty window, one that shows one Japanese label, a
# plain replica of the main window's widget tree and that replica's frame alone, all in the same
# run, with medians over 21 alternating starts and the ratios (bench/bench_startup.cpp). Runs on the offscreen platform,
# then on a virtual X display. The targets: at most 1.5 against the empty window, at most 1.3
# against the label, below the replica.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LARKPAGE_BUILD:-$root/build}

bash "$root/scripts/build.sh" -DLARKPAGE_BUILD_BENCH=ON

echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_startup"

echo "== Xvfb"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" "$build/bench/bench_startup"
