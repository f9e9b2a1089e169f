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

# The user's folders (the home and the temporary folder, where the tests keep their files) on a
# small memory disk of their own for this run, so that the tests of a full disk can fill it
# (tests/support/FileSizeLimit.h): a tmpfs mounted over the prefix's profile folder, with what
# wineboot put there copied in, and gone again at the end. Mounting needs root (or sudo).
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
profile_windows=$("$wine64" cmd /c 'echo %USERPROFILE%' 2>/dev/null | tr -d '\r' | sed 's/[[:space:]]*$//')
profile=$("$wine64" winepath -u "$profile_windows" 2>/dev/null | tr -d '\r')
profile=${profile%/}
small_disk=""
# A disk left by a run that was killed goes first; one still in use is another run's.
if [ -n "$profile" ] && mountpoint -q "$profile" && ! $sudo umount "$profile"; then
  echo "test-windows: another run uses the prefix $WINEPREFIX" >&2
  exit 1
fi
end_run() {
  "$wineserver" -k 2>/dev/null || true
  if [ -n "$small_disk" ]; then
    $sudo umount "$profile" 2>/dev/null || $sudo umount -l "$profile" 2>/dev/null || true
  fi
}
trap end_run EXIT
if [ -d "$profile" ]; then
  "$wineserver" -k 2>/dev/null || true # none may hold a file of the folder meanwhile
  kept=$(mktemp -d)
  tar -C "$profile" --exclude='./Temp/*' -cf "$kept/profile.tar" .
  if $sudo mount -t tmpfs -o "size=${LARKPAGE_TEST_DISK_MB:-512}m,mode=0755,uid=$(id -u),gid=$(id -g)" \
    larkpage-test-disk "$profile"; then
    small_disk=$profile
    tar -C "$profile" -xf "$kept/profile.tar"
    export LARKPAGE_TEST_SMALL_DISK=$profile_windows
  else
    echo "test-windows: cannot mount a small disk for the user's folders; the tests of a full disk fail" >&2
  fi
  rm -rf "$kept"
  # Wine's own services start again here, not in the first test, whose output they would hold.
  "$wine64" wineboot >/dev/null 2>&1
fi
"$wineserver" -p 60 || true # already running: kept as it is

cd "$build"
ctest -j"${LARKPAGE_TEST_JOBS:-4}" --output-on-failure "$@"
