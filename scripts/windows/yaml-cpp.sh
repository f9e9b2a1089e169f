#!/usr/bin/env bash
# Builds yaml-cpp (the reader of RedNotebook's diary) for Windows from Debian's yaml-cpp source,
# its patches applied by apt-get source: the shared library alone, as Debian's shared build,
# without the contrib parts, tools and tests.
# Usage: yaml-cpp.sh <source folder> <build folder> <prefix>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$1 build=$2 prefix=$3

rm -rf "$build"
cmake -S "$src" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/mingw64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DYAML_BUILD_SHARED_LIBS=ON \
  -DYAML_CPP_BUILD_CONTRIB=OFF -DYAML_CPP_BUILD_TOOLS=OFF -DYAML_CPP_BUILD_TESTS=OFF
cmake --build "$build" --parallel "${LARKPAGE_JOBS:-6}"
cmake --install "$build"
