#!/usr/bin/env bash
# Runs a program of the Windows build under Wine with the build's DLLs: the emulator CTest
# starts every test of build-windows/ with.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${LARKPAGE_WINDOWS_BUILD:-$(cd "$here/../.." && pwd)/build-windows}
source "$here/wine-env.sh"
exec "$wine64" "$@"
