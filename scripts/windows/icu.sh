#!/usr/bin/env bash
# Builds ICU (the Japanese calendar's eras, its names and the time zones) for Windows from
# Debian's icu source, its patches applied by apt-get source. A cross build of ICU needs ICU's
# own tools for the machine it runs on, built from the same source: first a build for this
# machine, then the Windows one from it (--with-cross-build), as Debian cross-builds ICU. The
# data is the source's prebuilt archive, packed into the data DLL. The common and i18n
# libraries alone: no tests, samples, extras, layout or I/O library.
# Usage: icu.sh <source folder> <build folder> <prefix>
set -euo pipefail
src=$1/source build=$2 prefix=$3
jobs=${LARKPAGE_JOBS:-6}
options=(--disable-tests --disable-samples --disable-extras --disable-layoutex --disable-icuio
  --disable-icu-config)

rm -rf "$build"
mkdir -p "$build/host" "$build/windows"
(cd "$build/host" && "$src/configure" -q "${options[@]}" >/dev/null)
make -C "$build/host" -s -j"$jobs" >/dev/null
(cd "$build/windows" && "$src/configure" -q --host=x86_64-w64-mingw32 \
  CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix \
  --with-cross-build="$build/host" --prefix="$prefix" --disable-static --disable-tools \
  --with-data-packaging=library "${options[@]}" >/dev/null)
make -C "$build/windows" -s -j"$jobs" >/dev/null
make -C "$build/windows" -s install >/dev/null
