#!/usr/bin/env bash
# Builds QtKeychain (the backup password kept in the desktop's secret store: on Windows its
# credential store) for Windows against the Windows Qt of the cache (LARKPAGE_WINDOWS_PREFIX),
# from the source Debian packages QtKeychain from (ours from patches/qtkeychain-*.patch): the
# Qt 6 library alone, without its translations and test program.
# Usage: qtkeychain.sh <source folder> <build folder> <prefix>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$1 build=$2 prefix=$3

for p in "$here"/patches/qtkeychain-*.patch; do
  patch -d "$src" -p1 -s < "$p"
done
rm -rf "$build"
cmake -S "$src" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/mingw64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_PREFIX_PATH="$LARKPAGE_WINDOWS_PREFIX" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_WITH_QT6=ON -DBUILD_SHARED_LIBS=ON -DUSE_CREDENTIAL_STORE=ON \
  -DBUILD_TRANSLATIONS=OFF -DBUILD_TEST_APPLICATION=OFF
cmake --build "$build" --parallel "${LARKPAGE_JOBS:-6}"
cmake --install "$build"
