#!/usr/bin/env bash
# The layer check (scripts/check-layers.py) on a copy of the source tree: it passes on the tree
# as it is, and each change in the table below, made to a fresh copy, fails it with the message
# that names the file, the line and the arrow, the loop, or the line of the list at fault.
# Usage: tst_checklayers.sh SOURCE_TREE
set -uo pipefail
source_tree=$(cd "$1" && pwd -P)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
  echo "FAIL [$case_name]: $*"
  failures=$((failures + 1))
}

# A fresh copy of src/ and the script in $tree.
fresh_tree() {
  tree="$scratch/$case_name"
  mkdir -p "$tree/scripts"
  cp -r "$source_tree/src" "$tree/"
  cp "$source_tree/scripts/check-layers.py" "$tree/scripts/"
}
run_check() {
  output=$(python3 "$tree/scripts/check-layers.py" "$tree" 2>&1)
  status=$?
}
# expect_failure EXPECTED_TEXT...: the check fails and its output holds every text given.
expect_failure() {
  run_check
  [ "$status" -eq 1 ] || fail "exit status $status, expected 1; output: $output"
  for text in "$@"; do
    [[ "$output" == *"$text"* ]] || fail "no \"$text\" in: $output"
  done
}
# add_include FILE HEADER: FILE (below src/) gets an include of HEADER after its first line;
# the include is then on line 2.
add_include() {
  sed -i "1a #include \"$2\"" "$tree/src/$1"
}

case_name="the tree as it is"
fresh_tree
run_check
[ "$status" -eq 0 ] || fail "exit status $status: $output"
[[ "$output" == *"keep to src/layers.txt"* ]] || fail "output: $output"

# Each row: a name, then the change (a shell command run in the copy), then the texts the
# failure must name.
cases=(
  "core file including a form"
  'add_include diary/EntryText.cpp ui/main/frmmain.h'
  'src/diary/EntryText.cpp:2: includes "ui/main/frmmain.h": the arrow diary -> ui/main'

  "util including platform"
  'add_include util/cPath.cpp platform/ProgramFolder.h'
  'src/util/cPath.cpp:2: includes "platform/ProgramFolder.h": the arrow util -> platform|(util may use: none)'

  "platform including a form (a dialog)"
  'add_include platform/Clock.cpp ui/dialogs/FontDialog.h'
  'src/platform/Clock.cpp:2: includes "ui/dialogs/FontDialog.h": the arrow platform -> ui/dialogs'

  "a sideways arrow between core folders"
  'add_include search/EntryDays.cpp diary/EntryText.h'
  'src/search/EntryDays.cpp:2: includes "diary/EntryText.h": the arrow search -> diary'

  "folders including each other"
  'add_include storage/DateKey.cpp jet/JetReader.h'
  'the arrow storage -> jet|include loop between folders: jet -> storage -> jet|src/storage/DateKey.cpp:2 includes "jet/JetReader.h"'

  "files of one folder including each other"
  'add_include pages/PageMerge.cpp pages/HistoryPageWriter.h && add_include pages/HistoryPageWriter.h pages/PageMerge.h'
  'include loop between files: pages/HistoryPageWriter -> pages/PageMerge -> pages/HistoryPageWriter'

  "the list letting a core folder use a form"
  'sed -i "s|^diary: |diary: ui/main |" "$tree/src/layers.txt"'
  'src/layers.txt:'"$(grep -n '^diary:' "$source_tree/src/layers.txt" | cut -d: -f1)"': diary -> ui/main runs upward (core uses gui)'

  "the list naming a folder before the folders it uses"
  'sed -i "s|^util:.*|util: storage|" "$tree/src/layers.txt"'
  'util -> storage: storage is listed after util'

  "a folder with code the list does not name"
  'mkdir "$tree/src/calendar" && echo "int x;" >"$tree/src/calendar/Calendar.cpp"'
  'src/calendar: a folder with code that src/layers.txt does not list'

  "a core folder building into the forms library"
  'sed -i "s|LARKPAGE_CORE_SOURCES|LARKPAGE_GUI_SOURCES|" "$tree/src/diary/sources.cmake"'
  'src/diary/sources.cmake:4: a core folder adds to LARKPAGE_GUI_SOURCES'
)
for ((i = 0; i < ${#cases[@]}; i += 3)); do
  case_name=${cases[i]}
  fresh_tree
  eval "${cases[i + 1]}" || fail "could not make the change"
  IFS='|' read -r -a texts <<<"${cases[i + 2]}"
  expect_failure "${texts[@]}"
done

# An include beside the file (the helper's "JetDump.h") is its own folder's header.
case_name="include beside the file"
fresh_tree
add_include jetread/main.cpp JetDump.h
run_check
[ "$status" -eq 0 ] || fail "exit status $status: $output"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "All layer check cases passed."
