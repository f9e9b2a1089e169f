#!/usr/bin/env bash
# Checks that every tracked C++ source matches the root .clang-format. Lists the files that do
# not and says how to fix them; exits 1 when there are any. With --fix, formats them instead.
# The style is kept with clang-format 14 (Debian 12's): later versions lay out some continued
# lines, lambdas and empty braces differently, so each would reject what the other writes. Where
# only another version is installed (Debian 13 has 19), the check says so and passes, and --fix
# refuses rather than reformat the tree into a layout 14 rejects.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

style_version=14
clang_format=""
for candidate in clang-format-$style_version clang-format; do
  if command -v "$candidate" >/dev/null &&
    [ "$("$candidate" --version | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')" = "$style_version" ]; then
    clang_format=$candidate
    break
  fi
done
if [ -z "$clang_format" ]; then
  installed=$(clang-format --version 2>/dev/null | head -1 || true)
  echo "Formatting: not checked. The style is kept with clang-format $style_version (Debian 12);"
  echo "  this system has ${installed:-no clang-format}, which lays out some lines otherwise."
  if [ "${1:-}" = "--fix" ]; then
    echo "  Not reformatting: run --fix where clang-format $style_version is installed." >&2
    exit 1
  fi
  exit 0
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests tools bench -name '*.cpp' -o -name '*.h' | sort)
fi

if [ "${1:-}" = "--fix" ]; then
  "$clang_format" -i "${files[@]}"
  exit 0
fi

# One run over all files; each misformatted place is reported as "FILE:LINE:COL: error: ...".
mapfile -t unformatted < <("$clang_format" --dry-run -Werror "${files[@]}" 2>&1 >/dev/null |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*clang-format.*$/\1/p' | sort -u)
if [ ${#unformatted[@]} -ne 0 ]; then
  echo "These files do not match .clang-format ($("$clang_format" --version | head -1)):"
  printf '  %s\n' "${unformatted[@]}"
  echo "Fix with: bash scripts/check-format.sh --fix  (or clang-format -i FILE)"
  exit 1
fi
echo "Formatting: all ${#files[@]} C++ files match .clang-format."
