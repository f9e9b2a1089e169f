#!/usr/bin/env bash
# Builds libnova (the sun's position for the solar terms) for Windows from Debian's libnova
# source (its patches applied by apt-get source, ours from patches/libnova-*.patch) the way
# Debian builds it, with autotools: the shared library alone.
# Usage: libnova.sh <source folder> <build folder> <prefix>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$1 build=$2 prefix=$3

for p in "$here"/patches/libnova-*.patch; do
  patch -d "$src" -p1 -s < "$p"
done
# The tarball has no configure script: made as the source's autogen.sh does.
(cd "$src" && libtoolize -c --force -q && aclocal -I m4 && autoconf && autoheader \
  && automake --copy --foreign --add-missing) >/dev/null
rm -rf "$build"
mkdir -p "$build"
(cd "$build" && "$src/configure" -q --host=x86_64-w64-mingw32 \
  CC=x86_64-w64-mingw32-gcc-posix --prefix="$prefix" --disable-static)
make -C "$build/src" -s -j"${LARKPAGE_JOBS:-6}"
make -C "$build/src" -s install
rm -f "$prefix"/lib/*.la
