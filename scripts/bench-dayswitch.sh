#!/usr/bin/env bash
# Day-switch benchmark: the click on another day until the new entry is painted, against a bare
# Qt text box swapping the same texts in a window of the same size and font, both in one run
# (bench/bench_dayswitch.cpp); a switch between 1 MB entries and a 1 MB paste. Runs on the
# offscreen platform, then on a virtual X display. The target is a ratio of at most 1.2.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LARKPAGE_BUILD:-$root/build}

bash "$root/scripts/build.sh" -DLARKPAGE_BUILD_BENCH=ON

echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_dayswitch"

echo "== Xvfb"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x900x24" "$build/bench/bench_dayswitch"
