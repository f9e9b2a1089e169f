#!/usr/bin/env bash
# Builds SQLite for Windows from Debian's sqlite3 source: the amalgamation is made with the
# source's own makefile (which needs tclsh) and compiled as a DLL with the options Debian
# builds its library with.
# Usage: sqlite.sh <source folder> <build folder> <prefix>
set -euo pipefail
src=$1 build=$2 prefix=$3
cc=x86_64-w64-mingw32-gcc-posix

rm -rf "$build"
mkdir -p "$build" "$prefix/bin" "$prefix/lib" "$prefix/include" "$prefix/lib/pkgconfig"
# The options of debian/rules, so that the program finds the SQLite it has on Debian; given to
# configure too, since some of them change the generated parser.
defines=(
  -DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_COLUMN_METADATA
  -DSQLITE_ENABLE_FTS3 -DSQLITE_ENABLE_FTS3_PARENTHESIS
  -DSQLITE_ENABLE_RTREE=1 -DSQLITE_SOUNDEX=1
  -DSQLITE_ENABLE_UNLOCK_NOTIFY
  -DSQLITE_OMIT_LOOKASIDE=1 -DSQLITE_ENABLE_DBSTAT_VTAB
  -DSQLITE_ALLOW_ROWID_IN_VIEW
  -DSQLITE_ENABLE_UPDATE_DELETE_LIMIT=1
  -DSQLITE_ENABLE_LOAD_EXTENSION
  -DSQLITE_ENABLE_JSON1
  -DSQLITE_LIKE_DOESNT_MATCH_BLOBS
  -DSQLITE_THREADSAFE=1
  -DSQLITE_ENABLE_FTS3_TOKENIZER=1
  -DSQLITE_USE_URI=1
  -DSQLITE_MAX_SCHEMA_RETRY=25
  -DSQLITE_ENABLE_PREUPDATE_HOOK
  -DSQLITE_ENABLE_SESSION
  -DSQLITE_ENABLE_STMTVTAB
  -DSQLITE_MAX_VARIABLE_NUMBER=250000
)
(cd "$build" && CFLAGS="-O2 ${defines[*]}" "$src/configure" --quiet >/dev/null \
  && make -s sqlite3.c >/dev/null)
"$cc" -O2 -fno-strict-aliasing -shared "${defines[@]}" -DSQLITE_API='__declspec(dllexport)' "$build/sqlite3.c" -o "$prefix/bin/libsqlite3-0.dll" \
  -Wl,--out-implib,"$prefix/lib/libsqlite3.dll.a"
cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
version=$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$build/sqlite3.h")
cat > "$prefix/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SQLite
Description: SQL database engine
Version: $version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
PC
