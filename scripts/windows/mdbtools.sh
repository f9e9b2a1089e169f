#!/usr/bin/env bash
# Builds mdbtools' library libmdb (the Jet reader helper's) for Windows from Debian's mdbtools
# source (ours from patches/mdbtools-*.patch), with autotools as Debian builds it, but without
# GLib (the library's own small stand-in for it), iconv (which Windows lacks; see the patch),
# ODBC, the SQL engine, the tools and the manuals: the library, its headers and libmdb.pc.
# Usage: mdbtools.sh <source folder> <build folder> <prefix>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$1 prefix=$3

for p in "$here"/patches/mdbtools-*.patch; do
  patch -d "$src" -p1 -s < "$p"
done
(cd "$src" && autoreconf -fi) >/dev/null 2>&1
# Built in the source folder: the library includes the generated mdbtools.h from there.
build=$src
# LEX and YACC set to nothing leave the SQL engine out whatever the machine has; ODBC is
# built only when asked for.
(cd "$build" && "$src/configure" -q --host=x86_64-w64-mingw32 \
  CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix LEX=: YACC=: \
  --prefix="$prefix" --disable-static --disable-glib --disable-iconv --disable-man \
  >/dev/null)
make -C "$build/src/libmdb" -s -j"${LARKPAGE_JOBS:-6}" >/dev/null
make -C "$build/src/libmdb" -s install >/dev/null
make -C "$build/include" -s install >/dev/null
make -C "$build" -s install-pkgconfigDATA >/dev/null
rm -f "$prefix"/lib/*.la "$prefix"/lib/pkgconfig/libmdbsql.pc
