#!/usr/bin/env bash
# Builds libzip for Windows from Debian's libzip source against Debian's MinGW zlib; only the
# deflate method the backups use and AES through Windows' own cryptography (the password of a
# backup), no tools, tests or documentation.
# Usage: libzip.sh <source folder> <build folder> <prefix>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$1 build=$2 prefix=$3

rm -rf "$build"
cmake -S "$src" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/mingw64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBUILD_SHARED_LIBS=ON \
  -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
  -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
  -DENABLE_WINDOWS_CRYPTO=ON \
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
cmake --build "$build" --parallel "${LARKPAGE_JOBS:-6}"
cmake --install "$build"
