#!/usr/bin/env bash
# The Windows program under Wine against the Linux program, in one run: start-up to the first
# shown main window (bench/bench_startup.cpp) and the day switch (bench/bench_dayswitch.cpp), both
# on Qt's offscreen platform, the Linux and the Windows build taking turns for $1 rounds (3).
# Prints each side's medians and the ratio Wine ÷ Linux. There is no target: the figure tells how
# much of a Windows user's time Wine itself adds here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
win=$root/scripts/windows
build=${LARKPAGE_WINDOWS_BUILD:-$root/build-windows}
linux=${LARKPAGE_BUILD:-$root/build}
rounds=${1:-3}

if [ -z "${LARKPAGE_IN_XVFB:-}" ]; then
  bash "$root/scripts/build.sh" -DLARKPAGE_BUILD_BENCH=ON >/dev/null
  bash "$root/scripts/build-windows.sh" -DLARKPAGE_BUILD_BENCH=ON >/dev/null
fi
# Wine wants an X display for its own windows, also when Qt draws offscreen.
if [ -z "${DISPLAY:-}" ] && [ -z "${LARKPAGE_IN_XVFB:-}" ]; then
  exec env LARKPAGE_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
source "$win/wine-env.sh"
export QT_QPA_PLATFORM=offscreen WINEQT_QPA_PLATFORM=offscreen
"$wine64" wineboot -i >/dev/null 2>&1
"$wineserver" -p 60 || true

results=$(mktemp -d)
trap 'rm -rf "$results"; "$wineserver" -k 2>/dev/null || true' EXIT
# One benchmark's JSON counters: <side> <benchmark> <round>.
run() {
  local side=$1 name=$2 round=$3 out=$results/$1-$2-$3.json
  case $side in
    linux) (cd "$linux/bench" && "./$name" --benchmark_filter="$4" --benchmark_out="$out") ;;
    wine) (cd "$build/bench" && "$wine64" "$name.exe" --benchmark_filter="$4" \
      --benchmark_out="$(winpath "$out")") ;;
  esac >/dev/null 2>&1
}
for round in $(seq "$rounds"); do
  for side in linux wine; do
    run "$side" bench_startup "$round" BM_StartupAgainstYardsticks
    run "$side" bench_dayswitch "$round" BM_DaySwitchAgainstBareSwap
  done
done

python3 - "$results" "$rounds" <<'EOF'
import json, os, statistics, sys
folder, rounds = sys.argv[1], int(sys.argv[2])
def counter(side, name, round_, key):
    with open(os.path.join(folder, f"{side}-{name}-{round_}.json"), encoding="utf-8") as f:
        return json.load(f)["benchmarks"][0][key]
rows = [("start-up, larkpage", "bench_startup", "larkpage_median_ms"),
        ("start-up, empty window", "bench_startup", "minimal_median_ms"),
        ("day switch, larkpage", "bench_dayswitch", "larkpage_median_ms"),
        ("day switch, bare swap", "bench_dayswitch", "bare_median_ms")]
print(f"{'':24} {'Linux ms':>10} {'Wine ms':>10} {'Wine ÷ Linux':>13}   (medians; {rounds} runs)")
for label, name, key in rows:
    for r in range(1, rounds + 1):
        a = counter("linux", name, r, key)
        b = counter("wine", name, r, key)
        print(f"{label + ' ' + str(r):24} {a:10.2f} {b:10.2f} {b / a:13.2f}")
EOF
