#!/usr/bin/env bash
# Checks that every tracked C++ source matches the root .clang-format. Lists the files that do
# not and says how to fix them; exits 1 when there are any. With --fix, formats them instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests tools bench -name '*.cpp' -o -name '*.h' | sort)
fi

if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi

# One run over all files; each misformatted place is reported as "FILE:LINE:COL: error: ...".
mapfile -t unformatted < <(clang-format --dry-run -Werror "${files[@]}" 2>&1 >/dev/null |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*clang-format.*$/\1/p' | sort -u)
if [ ${#unformatted[@]} -ne 0 ]; then
  echo "These files do not match .clang-format ($(clang-format --version | head -1)):"
  printf '  %s\n' "${unformatted[@]}"
  echo "Fix with: bash scripts/check-format.sh --fix  (or clang-format -i FILE)"
  exit 1
fi
echo "Formatting: all ${#files[@]} C++ files match .clang-format."
