#!/usr/bin/env bash
# Runs the whole test suite of the Windows build (scripts/build-windows.sh) under Wine, as
# scripts/test.sh does on Linux: every test must pass. Arguments go to ctest (-R name, say).
# The tests draw on Qt's offscreen platform; Wine itself still wants an X display for its
# windows (the toolkit's message windows among them), so one is started with Xvfb when none is
# set. $LARKPAGE_TEST_JOBS tests run at a time (4).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
win=$root/scripts/windows
build=${LARKPAGE_WINDOWS_BUILD:-$root/build-windows}
if [ ! -f "$build/windows-prefixes.txt" ]; then
  echo "test-windows: no Windows build in $build; run scripts/build-windows.sh first" >&2
  exit 1
fi
source "$win/wine-env.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${LARKPAGE_IN_XVFB:-}" ]; then
  exec env LARKPAGE_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

# The prefix is made once (registry, system folders, the user's profile); a server kept running
# meanwhile saves every test the start of one.
mkdir -p "$(dirname "$WINEPREFIX")"
"$wine64" wineboot -i >/dev/null 2>&1
"$wineserver" -p 60 || true # already running: kept as it is
trap '"$wineserver" -k 2>/dev/null || true' EXIT

cd "$build"
ctest -j"${LARKPAGE_TEST_JOBS:-4}" --output-on-failure "$@"
