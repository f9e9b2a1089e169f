#!/usr/bin/env bash
# Builds Qt's base modules for Windows from Debian's qt6-base source (its patches applied by
# apt-get source, ours from patches/qtbase-*.patch) and installs them into the given prefix.
# Usage: qtbase.sh <source folder> <build folder> <prefix>
# The host's Qt of the same version provides moc, rcc and uic (QT_HOST_PATH).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$1 build=$2 prefix=$3

for p in "$here"/patches/qtbase-*.patch; do
  patch -d "$src" -p1 -s < "$p"
done

# Only what the program uses: Core, Gui, Widgets, Network (the local socket between two
# copies), Print Support (printing, its preview and PDF), Test, and the Windows platform and
# style plugins. Debian's tarball drops the Wintab headers, so tablet
# events are off; the bundled third-party libraries stand in for the system ones Windows lacks.
rm -rf "$build"
cmake -S "$src" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/mingw64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DBUILD_WITH_PCH=OFF \
  -DFEATURE_tabletevent=OFF \
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_printsupport=ON -DFEATURE_sql=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_dbus=OFF -DFEATURE_openssl=OFF -DFEATURE_schannel=OFF -DFEATURE_icu=OFF \
  -DFEATURE_sql_sqlite=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF \
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_doubleconversion=OFF
cmake --build "$build" --parallel "${LARKPAGE_QT_JOBS:-6}"
cmake --install "$build"
