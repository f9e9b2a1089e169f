#!/usr/bin/env bash
# Cross-builds larkpage for Windows on Debian: installs the MinGW-w64 cross compilers, Wine and
# NSIS, builds Qt's base modules, SQLite, libzip, ICU, libnova, yaml-cpp, mdbtools' library,
# QtKeychain and Google Benchmark for Windows from Debian's own source packages (each by its
# script in windows/), then larkpage, its tests, tools and Jet reader helper in build-windows/ (or
# $LARKPAGE_WINDOWS_BUILD).
#
# The Windows libraries go into a cache outside the source tree ($LARKPAGE_WINDOWS_CACHE, else
# ~/.cache/larkpage-windows), one folder per library named by a hash of its build script, our
# patches for it, the toolchain file and the Debian source version: with nothing changed a
# second run only rebuilds what changed in larkpage. Qt builds with $LARKPAGE_QT_JOBS jobs (6),
# the other libraries with $LARKPAGE_JOBS (6), larkpage with $CMAKE_BUILD_PARALLEL_LEVEL (all cores).
# Arguments are handed to larkpage's CMake configure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
win=$root/scripts/windows
cache=${LARKPAGE_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/larkpage-windows}
build=${LARKPAGE_WINDOWS_BUILD:-$root/build-windows}

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev
  wine64 wine nsis zip
  dpkg-dev tcl cmake ninja-build pkg-config patch autoconf automake libtool
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libsqlite3-dev libzip-dev
  libicu-dev libnova-dev libyaml-cpp-dev mdbtools-dev qtkeychain-qt6-dev libbenchmark-dev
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
# Each library: its Debian source package, the host package whose version it takes, and the
# libraries it is built against (their cache folders given to its script as
# LARKPAGE_WINDOWS_PREFIX, and their keys part of its own). Qt first: it takes the longest.
libraries=(qtbase sqlite libzip icu libnova yaml-cpp mdbtools qtkeychain benchmark)
declare -A source_package=([qtbase]=qt6-base [sqlite]=sqlite3 [libzip]=libzip [icu]=icu
  [libnova]=libnova [yaml-cpp]=yaml-cpp [mdbtools]=mdbtools [qtkeychain]=qtkeychain
  [benchmark]=benchmark)
declare -A host_package=([qtbase]=qt6-base-dev [sqlite]=libsqlite3-dev [libzip]=libzip-dev
  [icu]=libicu-dev [libnova]=libnova-dev [yaml-cpp]=libyaml-cpp-dev [mdbtools]=mdbtools-dev
  [qtkeychain]=qtkeychain-qt6-dev [benchmark]=libbenchmark-dev)
declare -A depends=([qtkeychain]=qtbase)
# Libraries whose source of the system's suite the archive does not serve: the version of a later
# suite (mdbtools' has no Debian patches; of QtKeychain's only the upstream tarball is served).
declare -A later_source=([mdbtools]="trixie 1.0.1-0.1" [qtkeychain]="trixie 0.15.0-1")

mkdir -p "$cache/downloads"
declare -A prefix=() keys=()
for lib in "${libraries[@]}"; do
  pkg=${source_package[$lib]}
  version=$(source_version "${host_package[$lib]}")
  suite=""
  [ -n "${later_source[$lib]:-}" ] && read -r suite version <<< "${later_source[$lib]}"
  dep_prefixes=""
  dep_keys=""
  for dep in ${depends[$lib]:-}; do
    dep_prefixes+="${dep_prefixes:+;}${prefix[$dep]}"
    dep_keys+="$dep=${keys[$dep]} "
  done
  key=$( { echo "$pkg=$version${dep_keys:+ $dep_keys}"; cat "$win/$lib.sh" "$win/mingw64.cmake"; \
    cat "$win"/patches/"$lib"-*.patch 2>/dev/null || true; } | sha256sum | cut -c1-16)
  keys[$lib]=$key
  dest=$cache/$lib-$key
  prefix[$lib]=$dest
  [ -f "$dest/.complete" ] && continue

  echo "build-windows: building $pkg $version for Windows into $dest"
  started=$(date +%s)
  dsc=$cache/downloads/${pkg}_${version#*:}.dsc
  upstream=${version#*:}
  upstream=${upstream%-*}
  orig=$(ls "$cache/downloads/${pkg}_$upstream".orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -1 || true)
  if [ -z "$suite" ] && [ ! -f "$dsc" ]; then
    bash "$win/apt-sources.sh"
    (cd "$cache/downloads" && apt-get source -q --download-only "$pkg=$version")
  elif [ -n "$suite" ] && [ -z "$orig" ]; then
    bash "$win/apt-sources.sh"
    bash "$win/later-source.sh" "$pkg" "$version" "$suite" "$cache/downloads"
    orig=$(ls "$cache/downloads/${pkg}_$upstream".orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -1 || true)
  fi
  work=$cache/work/$lib
  rm -rf "$work" "$dest"
  mkdir -p "$work"
  if [ -f "$dsc" ]; then
    # dpkg-source applies Debian's patches.
    dpkg-source -q -x "$dsc" "$work/src" >/dev/null
  elif [ -n "$orig" ]; then
    # Without the .dsc: the upstream tarball, Debian's folder and its patches unpacked by hand.
    mkdir -p "$work/src"
    tar -xf "$orig" -C "$work/src" --strip-components=1
    debian=$cache/downloads/${pkg}_${version#*:}.debian.tar.xz
    [ -f "$debian" ] && tar -xf "$debian" -C "$work/src"
    if [ -f "$work/src/debian/patches/series" ]; then
      grep -v '^\s*\(#\|$\)' "$work/src/debian/patches/series" | while read -r p _; do
        patch -d "$work/src" -p1 -s < "$work/src/debian/patches/$p"
      done
    fi
  else
    echo "build-windows: the source of $pkg $version could not be fetched" >&2
    exit 1
  fi
  LARKPAGE_WINDOWS_PREFIX="$dep_prefixes" bash "$win/$lib.sh" "$work/src" "$work/build" "$dest"
  rm -rf "$work"
  # Older builds of the same library are of no further use.
  for old in "$cache/$lib"-*; do
    [ "$old" != "$dest" ] && [[ "${old#"$cache/$lib"-}" =~ ^[0-9a-f]{16}$ ]] && rm -rf "$old"
  done
  touch "$dest/.complete"
  echo "build-windows: $pkg built in $(( $(date +%s) - started )) s"
done

# larkpage itself, against those libraries and Debian's MinGW zlib. Its debug information is the
# lines and functions a backtrace under Wine names (-g1): the full one made the build folder of
# the hundred test programs 5 GB.
LARKPAGE_WINDOWS_PREFIX=""
PKG_CONFIG_LIBDIR=""
for lib in "${libraries[@]}"; do
  LARKPAGE_WINDOWS_PREFIX+="${prefix[$lib]};"
  PKG_CONFIG_LIBDIR+="${prefix[$lib]}/lib/pkgconfig:"
done
export LARKPAGE_WINDOWS_PREFIX=${LARKPAGE_WINDOWS_PREFIX%;}
export PKG_CONFIG_LIBDIR+=/usr/x86_64-w64-mingw32/lib/pkgconfig
export PKG_CONFIG_PATH=""
# Where the test and packaging scripts find the DLLs: each library's folder by its name (Qt's
# as qt). When a library was rebuilt into a new folder, the paths CMake found and kept in its
# cache are gone: the configure starts afresh.
prefixes=$(for lib in "${libraries[@]}"; do
  name=$lib
  [ "$lib" = qtbase ] && name=qt
  echo "$name=${prefix[$lib]}"
done)
if [ "$(cat "$build/windows-prefixes.txt" 2>/dev/null)" != "$prefixes" ]; then
  rm -f "$build/CMakeCache.txt"
fi
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$win/mingw64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_PREFIX_PATH="$LARKPAGE_WINDOWS_PREFIX" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="env;LARKPAGE_WINDOWS_BUILD=$build;$win/wine-run.sh" \
  "$@" >/dev/null
echo "$prefixes" > "$build/windows-prefixes.txt"
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
