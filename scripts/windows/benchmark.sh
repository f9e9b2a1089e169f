#!/usr/bin/env bash
# Builds Google Benchmark (the benchmarks' harness, for timing the Windows program under Wine)
# for Windows from Debian's benchmark source: the static library alone, without its tests and
# without the copy of GoogleTest they would fetch. Its version is given as Debian gives it: the
# build would otherwise ask git for one.
# Usage: benchmark.sh <source folder> <build folder> <prefix>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$1 build=$2 prefix=$3
version=$(sed -n '1s/.*(\([^-)]*\).*/\1/p' "$src/debian/changelog")

rm -rf "$build"
cmake -S "$src" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/mingw64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBUILD_SHARED_LIBS=OFF -DGIT_VERSION="$version" \
  -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
  -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_INSTALL=ON
cmake --build "$build" --parallel "${LARKPAGE_JOBS:-6}"
cmake --install "$build"
