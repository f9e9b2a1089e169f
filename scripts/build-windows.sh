#!/usr/bin/env bash
# Cross-builds larkpage for Windows on Debian: installs the MinGW-w64 cross compilers, Wine and
# NSIS, builds Qt's base modules, SQLite and libzip for Windows from Debian's own source
# packages, then larkpage, its tests and tools in build-windows/ (or $LARKPAGE_WINDOWS_BUILD).
#
# The Windows libraries go into a cache outside the source tree ($LARKPAGE_WINDOWS_CACHE, else
# ~/.cache/larkpage-windows), one folder per library named by a hash of its build script, our
# patches for it, the toolchain file and the Debian source version: with nothing changed a
# second run only rebuilds what changed in larkpage. Qt builds with $LARKPAGE_QT_JOBS jobs (6).
# Arguments are handed to larkpage's CMake configure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
win=$root/scripts/windows
cache=${LARKPAGE_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/larkpage-windows}
build=${LARKPAGE_WINDOWS_BUILD:-$root/build-windows}

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev
  wine64 wine nsis zip
  dpkg-dev tcl cmake ninja-build pkg-config patch
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libsqlite3-dev libzip-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null | grep -q '^ii' || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The Windows libraries are built from the source of the versions the host has: the host's Qt
# tools (moc, rcc, uic) must be of the same version as the Qt they serve.
source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}
declare -A source_package=([qtbase]=qt6-base [sqlite]=sqlite3 [libzip]=libzip)
declare -A host_package=([qtbase]=qt6-base-dev [sqlite]=libsqlite3-dev [libzip]=libzip-dev)

mkdir -p "$cache/downloads"
declare -A prefix=()
for lib in sqlite libzip qtbase; do
  pkg=${source_package[$lib]}
  version=$(source_version "${host_package[$lib]}")
  key=$( { echo "$pkg=$version"; cat "$win/$lib.sh" "$win/mingw64.cmake"; \
    cat "$win"/patches/"$lib"-*.patch 2>/dev/null || true; } | sha256sum | cut -c1-16)
  dest=$cache/$lib-$key
  prefix[$lib]=$dest
  [ -f "$dest/.complete" ] && continue

  echo "build-windows: building $pkg $version for Windows into $dest"
  started=$(date +%s)
  dsc=$cache/downloads/${pkg}_${version#*:}.dsc
  if [ ! -f "$dsc" ]; then
    bash "$win/apt-sources.sh"
    (cd "$cache/downloads" && apt-get source -q --download-only "$pkg=$version")
  fi
  work=$cache/work/$lib
  rm -rf "$work" "$dest"
  mkdir -p "$work"
  # dpkg-source applies Debian's patches.
  dpkg-source -q -x "$dsc" "$work/src" >/dev/null
  LARKPAGE_WINDOWS_PREFIX="" bash "$win/$lib.sh" "$work/src" "$work/build" "$dest"
  rm -rf "$work"
  # Older builds of the same library are of no further use.
  for old in "$cache/$lib"-*; do
    [ "$old" != "$dest" ] && rm -rf "$old"
  done
  touch "$dest/.complete"
  echo "build-windows: $pkg built in $(( $(date +%s) - started )) s"
done

# larkpage itself, against those libraries and Debian's MinGW zlib.
export LARKPAGE_WINDOWS_PREFIX="${prefix[qtbase]};${prefix[sqlite]};${prefix[libzip]}"
export PKG_CONFIG_LIBDIR="${prefix[libzip]}/lib/pkgconfig:${prefix[sqlite]}/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig"
export PKG_CONFIG_PATH=""
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$win/mingw64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_PREFIX_PATH="$LARKPAGE_WINDOWS_PREFIX" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="env;LARKPAGE_WINDOWS_BUILD=$build;$win/wine-run.sh" \
  "$@" >/dev/null
# Where the test and packaging scripts find the DLLs.
{
  echo "qt=${prefix[qtbase]}"
  echo "sqlite=${prefix[sqlite]}"
  echo "libzip=${prefix[libzip]}"
} > "$build/windows-prefixes.txt"
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-4}"
