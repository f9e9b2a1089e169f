#!/usr/bin/env bash
# Builds larkpage, installs it into its own folder (default ~/larkpage, or $LARKPAGE_HOME) and
# starts it there. The diary's data lives beside the installed program, outside the source tree,
# so neither a rebuild nor a git clean can touch it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
home=${LARKPAGE_HOME:-$HOME/larkpage}

bash "$root/scripts/build.sh"
cmake --install "${LARKPAGE_BUILD:-$root/build}" --prefix "$home" >/dev/null
exec "$home/larkpage"
