#!/usr/bin/env bash
# The whole check, as CI runs it: the includes of src/ against the folders' allowed arrows
# (src/layers.txt); the formatting of the tracked C++ files; larkpage built with
# its tests and benchmarks (build/, or $LARKPAGE_BUILD), a warning failing the build, and the
# whole suite run; then the tests built and run once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize/, or $LARKPAGE_SANITIZE_BUILD). Every step runs even
# when one before it failed; the summary at the end names what failed. LARKPAGE_SANITIZE_RUN=0
# leaves the sanitizer step out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LARKPAGE_BUILD:-$root/build}
sanitize_build=${LARKPAGE_SANITIZE_BUILD:-$root/build-sanitize}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
failed=()

step() { printf '\n== %s\n' "$*"; }

# For each failed test of a build folder's last run: the sanitizer's own lines (what went wrong
# and where, without the rest of the test's output), or, when the sanitizers reported nothing,
# that it failed as an ordinary test does.
failure_findings() {
  local folder=$1 log=$1/Testing/Temporary/LastTest.log findings
  [ -f "$folder/Testing/Temporary/LastTestsFailed.log" ] || return 0
  while IFS=: read -r _ name; do
    findings=$(awk -v name="$name" '
      $0 ~ "^[0-9]+/[0-9]+ Testing: " name "$" { inside = 1; next }
      inside && $0 ~ "^\"" name "\" end time:" { inside = 0 }
      inside && /ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: |^(freed|previously allocated) by / { print "   " $0 }
      inside && /^ +#[0-9]+ / && /(src|tests)\/[^ ]*:[0-9]+/ && !/_autogen|libsanitizer/ { print "   " $0 }
    ' "$log" | head -n 25)
    if [ -n "$findings" ]; then
      echo "-- $name: sanitizer finding"
      echo "$findings"
    else
      echo "-- $name: a test failure (no sanitizer report; see its output above)"
    fi
  done < "$folder/Testing/Temporary/LastTestsFailed.log"
}

# The packages first: the steps before the build use clang-format and Python.
step "Packages"
bash "$root/scripts/setup-debian.sh" || failed+=("packages: scripts/setup-debian.sh")

step "Layers (src/layers.txt)"
python3 "$root/scripts/check-layers.py" "$root" ||
  failed+=("layers: an include src/layers.txt does not allow, or an include loop (see above)")

step "Formatting (.clang-format)"
bash "$root/scripts/check-format.sh" || failed+=("formatting: run bash scripts/check-format.sh --fix")

step "Build ($build) with the benchmarks"
if LARKPAGE_BUILD=$build bash "$root/scripts/build.sh" -DLARKPAGE_BUILD_BENCH=ON -DLARKPAGE_WERROR=ON; then
  step "Tests"
  (cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 300) ||
    failed+=("tests: see the output above, or $build/Testing/Temporary/LastTest.log")
else
  failed+=("build of $build")
fi

if [ "${LARKPAGE_SANITIZE_RUN:-1}" != 0 ]; then
  step "Sanitizer build ($sanitize_build): AddressSanitizer + UndefinedBehaviorSanitizer"
  if LARKPAGE_BUILD=$sanitize_build bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Debug \
    -DLARKPAGE_SANITIZE=ON -DLARKPAGE_BUILD_BENCH=OFF -DLARKPAGE_WERROR=ON; then
    step "Tests under the sanitizers"
    if ! (cd "$sanitize_build" && ctest --output-on-failure --parallel "$jobs" --timeout 600); then
      step "Failed under the sanitizers (full output above, and in $sanitize_build/Testing/Temporary/LastTest.log)"
      failure_findings "$sanitize_build"
      failed+=("tests under the sanitizers: see the list above")
    fi
  else
    failed+=("sanitizer build of $sanitize_build")
  fi
fi

step "Summary"
if [ ${#failed[@]} -ne 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
echo "All passed."
