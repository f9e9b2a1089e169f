#!/usr/bin/env bash
# Fuzzes the Jet reading of larkpage-jetread (src/jetread) with libFuzzer for a bounded time,
# under AddressSanitizer and UndefinedBehaviorSanitizer. The seeds are month files from the
# fixture maker (Jet 3 and Jet 4) and, when it is there, the mdbtools test data.
# Usage: fuzz-jetread.sh [SECONDS (default 300)] [BUILD_DIR (default build)]
# Needs clang (installed here when missing) and a build of the fixture tool in BUILD_DIR.
# With MDBTOOLS_SRC naming an mdbtools 1.0 source tree, its library is compiled in with the
# fuzzer's coverage, so the fuzzer is guided through the library's code too; otherwise Debian's
# libmdb is linked, and faults in it still end the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
build=$(cd "${2:-$root/build}" && pwd)
work=$build/fuzz-jetread
mkdir -p "$work/corpus" "$work/findings"

if ! command -v clang++ >/dev/null; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends clang
fi

flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
  $(pkg-config --cflags glib-2.0))
sources=("$root/src/jetread/fuzz_jetread.cpp" "$root/src/jetread/JetDump.cpp")
if [ -n "${MDBTOOLS_SRC:-}" ]; then
  # The library's own sources, with the configuration its build would generate.
  mkdir -p "$work/mdbinclude"
  sed -e 's/@PACKAGE@/mdbtools/;s/@VERSION@/1.0.0/' \
    "$MDBTOOLS_SRC/include/mdbver.h.in" >"$work/mdbinclude/mdbver.h"
  sed -e 's/@HAVE_ICONV_H@/1/;s/@HAVE_XLOCALE_H@/0/;s/@GLIB_INCLUDE_HEADER@/glib.h/' \
    -e 's/@LOCALE_T@/locale_t/' "$MDBTOOLS_SRC/include/mdbtools.h.in" >"$work/mdbinclude/mdbtools.h"
  for c in "$MDBTOOLS_SRC"/src/libmdb/*.c; do
    case $c in *fakeglib.c) continue ;; esac
    clang -c -g -O1 -fsanitize=fuzzer-no-link,address,undefined -DHAVE_ICONV -DHAVE_GLIB -DHAVE_ICONV_H -DHAVE_STRPTIME -DTLS=_Thread_local -DICONV_CONST= -w \
      -D_GNU_SOURCE -D_DEFAULT_SOURCE -I"$work/mdbinclude" -I"$MDBTOOLS_SRC/include" \
      $(pkg-config --cflags glib-2.0) "$c" -o "$work/$(basename "$c" .c).o"
  done
  clang++ "${flags[@]}" -I"$work/mdbinclude" "${sources[@]}" "$work"/*.o \
    $(pkg-config --libs glib-2.0) -o "$work/fuzz_jetread"
else
  clang++ "${flags[@]}" $(pkg-config --cflags libmdb) "${sources[@]}" $(pkg-config --libs libmdb) \
    -o "$work/fuzz_jetread"
fi

"$build/tools/larkpage_jetfixture_tool" jet3 "$work/corpus/jet3.mdb"
"$build/tools/larkpage_jetfixture_tool" jet4 "$work/corpus/jet4.mdb"
rm -f "$work"/corpus/*.json
testdata=$root/../shared/testdata/jet
[ -f "$testdata/DateTestDatabase.mdb" ] && cp "$testdata/DateTestDatabase.mdb" "$work/corpus/"

cd "$work/findings"
# Faults of the library itself only end its child process in the program, so the run goes on past
# them (fork mode); each input that ended a run is kept here, and sorted below by whether our own
# code was on the stack.
"$work/fuzz_jetread" -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 \
  -max_total_time="$seconds" -max_len=300000 -rss_limit_mb=2048 -timeout=10 \
  -print_final_stats=1 "$work/corpus" >"$work/fuzz.log" 2>&1 || true
grep -E '^#[0-9]+: cov' "$work/fuzz.log" | tail -1
grep -E 'stat::|INFO: fuzzed for' "$work/fuzz.log" | tail -8
ours=0; library=0
for input in crash-* leak-* timeout-* oom-*; do
  [ -e "$input" ] || continue
  # Ours when the fault's own place (the report's summary, or the first frame past the
  # allocator for memory) is in our source rather than the library's.
  report=$("$work/fuzz_jetread" -rss_limit_mb=2048 -timeout=10 "$input" 2>&1 || true)
  place=$(grep -m1 '^SUMMARY' <<<"$report" || true)
  if [[ $place != *"/src/"* ]]; then
    place=$(grep -E '^ +#[0-9]+ ' <<<"$report" | grep -v -E 'interceptor|libglib|libc\.so' | head -1 || true)
  fi
  if [[ $place == *"/src/jetread/"* ]]; then
    ours=$((ours + 1)); echo "finding in our code: $work/findings/$input ($place)"
  else
    library=$((library + 1)); echo "finding in the library: $input (${place:-no place})"
  fi
done
echo "findings: $ours in our code, $library inside the library"
[ "$ours" -eq 0 ]
