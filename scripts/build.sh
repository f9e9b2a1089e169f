#!/usr/bin/env bash
# Installs what is missing, then configures and builds larkpage in build/ (or $LARKPAGE_BUILD).
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of jobs (all cores unless set).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LARKPAGE_BUILD:-$root/build}

bash "$root/scripts/setup-debian.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
