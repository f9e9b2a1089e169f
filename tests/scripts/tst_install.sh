#!/usr/bin/env bash
# Installing and removing larkpage for a user, in a scratch home folder (with a space and a
# dollar sign in its name, so every path the scripts write must be quoted):
#   where the program folder goes for each arrangement of source tree, old install and
#   LARKPAGE_HOME, and what is refused; the launcher, menu entry and icons an install writes;
#   what uninstall.sh removes and what it keeps.
# Usage: tst_install.sh SOURCE_TREE BUILD_FOLDER
set -uo pipefail
source_tree=$(cd "$1" && pwd -P)
build=$(cd "$2" && pwd -P)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
case_name=""
fail() {
  echo "FAIL [$case_name]: $*"
  failures=$((failures + 1))
}
check() { # check DESCRIPTION COMMAND...
  local what=$1
  shift
  "$@" || fail "$what"
}
contains() { [[ "$1" == *"$2"* ]]; }

# A fresh home folder and a copy of the scripts at source location $1 (relative to the home).
new_home() {
  HOME="$scratch/$case_name/home dir \$x"
  rm -rf "$scratch/$case_name"
  mkdir -p "$HOME"
  unset XDG_DATA_HOME LARKPAGE_HOME
  export HOME
}
place_source() {
  src="$HOME/$1"
  mkdir -p "$src"
  cp -r "$source_tree/scripts" "$source_tree/data" "$src/"
}
# A diary in folder $1: settings, a month file, a template, a backup.
make_diary() {
  mkdir -p "$1/nikki" "$1/temprate" "$1/backup"
  printf '[poruka]\r\nfolder=%s\r\n' "$1" >"$1/larkpage.ini"
  printf 'month' >"$1/nikki/202001.mdb"
  printf 'template' >"$1/temprate/a.tpr"
  printf 'zip' >"$1/backup/larkpage-20200101.zip"
  printf 'my page <!--ここに追加-->' >"$1/html.txt"
}
fingerprint() { (cd "$1" && find . -type f ! -name larkpage ! -name larkpage-jetread ! -name larkpage-files.txt -print0 | sort -z | xargs -0 sha1sum); }

run_install() {
  output=$(bash "$src/scripts/install.sh" "$build" 2>&1)
  status=$?
}

launcher() { printf '%s\n' "$HOME/.local/bin/larkpage"; }
data_home() { printf '%s\n' "${XDG_DATA_HOME:-$HOME/.local/share}"; }

# Everything a successful install into folder $1 leaves behind.
check_installed() {
  local folder=$1 entry
  entry="$(data_home)/applications/larkpage.desktop"
  check "status 0 ($output)" test "$status" -eq 0
  check "program in $folder" test -x "$folder/larkpage"
  check "Jet reading helper beside it" test -x "$folder/larkpage-jetread"
  check "starter page template" test -f "$folder/html.txt"
  check "output names the folder ($output)" contains "$output" "installed in $folder"
  check "menu entry valid: $(desktop-file-validate "$entry" 2>&1)" desktop-file-validate "$entry"
  # Quoted for the space, the dollar sign escaped inside the quotes, the escape's backslash
  # doubled in the entry's string.
  check "entry starts the launcher: $(grep ^Exec= "$entry")" \
    grep -qxF "Exec=\"${HOME//\$/\\\\\$}/.local/bin/larkpage\"" "$entry"
  check "entry's folder" grep -qxF "Path=$folder" "$entry"
  check "entry names the icon" grep -qx "Icon=larkpage" "$entry"
  # The launcher starts the program in its folder: a stand-in program reports its folder.
  mv "$folder/larkpage" "$folder/larkpage.real"
  printf '#!/bin/sh\npwd -P >"%s"\n' "$scratch/started-in" >"$folder/larkpage"
  chmod +x "$folder/larkpage"
  (cd / && "$(launcher)")
  check "launcher starts in the program folder" test "$(cat "$scratch/started-in")" = "$folder"
  mv -f "$folder/larkpage.real" "$folder/larkpage"
}

check_refused() { # check_refused REASON
  check "refused" test "$status" -ne 0
  check "says why ($output)" contains "$output" "$1"
  check "says git clean" contains "$output" "git clean"
  check "no launcher" test ! -e "$(launcher)"
  check "no menu entry" test ! -e "$(data_home)/applications/larkpage.desktop"
}

# --- where the program folder goes ---------------------------------------------------------

case_name="source outside, first install"
new_home
place_source "src/larkpage"
run_install
check_installed "$HOME/.local/share/larkpage"

case_name="XDG_DATA_HOME chosen"
new_home
place_source "src/larkpage"
export XDG_DATA_HOME="$HOME/data"
run_install
check_installed "$HOME/data/larkpage"
check "icons in the chosen data folder" test -f "$HOME/data/icons/hicolor/48x48/apps/larkpage.png"

case_name="clone named ~/larkpage, no old install"
new_home
place_source "larkpage"
run_install
check_installed "$HOME/.local/share/larkpage"

case_name="LARKPAGE_HOME chosen"
new_home
place_source "src/larkpage"
export LARKPAGE_HOME="$HOME/my diary"
run_install
check_installed "$HOME/my diary"

case_name="LARKPAGE_HOME inside the source"
new_home
place_source "larkpage"
export LARKPAGE_HOME="$HOME/larkpage/run"
run_install
check_refused "lies inside the source tree"
check "suggests another folder" contains "$output" "LARKPAGE_HOME="
check "nothing made" test ! -e "$HOME/larkpage/run"

case_name="LARKPAGE_HOME is the source"
new_home
place_source "larkpage"
export LARKPAGE_HOME="$HOME/larkpage"
run_install
check_refused "is the source tree itself"

case_name="LARKPAGE_HOME holds the source"
new_home
place_source "src/larkpage"
export LARKPAGE_HOME="$HOME"
run_install
check_refused "holds the source tree"

case_name="LARKPAGE_HOME a link into the source"
new_home
place_source "src/larkpage"
mkdir -p "$src/build-release"
ln -s "$src/build-release" "$HOME/diary"
export LARKPAGE_HOME="$HOME/diary"
run_install
check_refused "lies inside the source tree"

case_name="source inside the default folder"
new_home
place_source ".local/share/larkpage/src"
run_install
check_refused "holds the source tree"

case_name="old install in ~/larkpage kept"
new_home
place_source "src/larkpage"
mkdir -p "$HOME/larkpage"
printf 'old program' >"$HOME/larkpage/larkpage"
make_diary "$HOME/larkpage"
before=$(fingerprint "$HOME/larkpage")
run_install
check_installed "$HOME/larkpage"
check "says where ($output)" contains "$output" "found in $HOME/larkpage"
check "diary untouched" test "$(fingerprint "$HOME/larkpage")" = "$before"
check "nothing in the new default" test ! -e "$HOME/.local/share/larkpage"

case_name="old diary inside the source clone"
new_home
place_source "larkpage"
printf 'old program' >"$HOME/larkpage/larkpage"
make_diary "$HOME/larkpage"
before=$(fingerprint "$HOME/larkpage")
run_install
check_refused "is the source tree itself"
check "tells how to move the data" contains "$output" "mv "
check "names the month files" contains "$output" "nikki"
check "diary untouched" test "$(fingerprint "$HOME/larkpage")" = "$before"
check "nothing moved to the new default" test ! -e "$HOME/.local/share/larkpage"

case_name="old program only inside the source clone"
new_home
place_source "larkpage"
printf 'old program' >"$HOME/larkpage/larkpage"
run_install
check_installed "$HOME/.local/share/larkpage"
check "mentions the old program file ($output)" contains "$output" "$HOME/larkpage/larkpage"

case_name="both old and new installs"
new_home
place_source "src/larkpage"
make_diary "$HOME/larkpage"
make_diary "$HOME/.local/share/larkpage"
run_install
check_installed "$HOME/.local/share/larkpage"
check "mentions the old one ($output)" contains "$output" "$HOME/larkpage is left as it is"

case_name="someone else's launcher"
new_home
place_source "src/larkpage"
mkdir -p "$HOME/.local/bin"
printf '#!/bin/sh\necho mine\n' >"$HOME/.local/bin/larkpage"
run_install
check "refused" test "$status" -ne 0
check "says so ($output)" contains "$output" "not larkpage's launcher"
check "left alone" grep -q mine "$HOME/.local/bin/larkpage"

# --- the icons ---------------------------------------------------------------------------

case_name="icons"
new_home
place_source "src/larkpage"
run_install
theme="$HOME/.local/share/icons/hicolor"
for size in 16 22 24 32 48 64 128 256; do
  png="$theme/${size}x${size}/apps/larkpage.png"
  check "$size PNG size" test "$(identify -format '%wx%h' "$png" 2>&1)" = "${size}x${size}"
  # The red binding at the top of the page, as the program draws it.
  at=$((size * 6 / 32))
  pixel=$(convert "$png" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)],%[fx:int(255*a)]" \
    -crop "1x1+$((size / 2))+$at" info: 2>&1)
  check "$size binding is red ($pixel)" test "$pixel" = "200,48,48,255"
  corner=$(convert "$png" -format "%[fx:int(255*a)]" -crop "1x1+0+0" info: 2>&1)
  check "$size corner transparent ($corner)" test "$corner" = "0"
done
check "scalable icon" grep -q "<svg" "$theme/scalable/apps/larkpage.svg"
check "scalable icon draws the binding" grep -qi "#c83030" "$theme/scalable/apps/larkpage.svg"

# --- removal -----------------------------------------------------------------------------

case_name="uninstall keeps the diary"
new_home
place_source "src/larkpage"
run_install
folder="$HOME/.local/share/larkpage"
make_diary "$folder"
printf 'typed' >"$folder/recovery-20200101-000000.txt"
printf 'work copy' >"$folder/ndb.mdb"
before=$(fingerprint "$folder")
output=$(bash "$src/scripts/uninstall.sh" 2>&1 </dev/null)
check "status 0 ($output)" test $? -eq 0
check "program gone" test ! -e "$folder/larkpage"
check "helper gone" test ! -e "$folder/larkpage-jetread"
check "install list gone" test ! -e "$folder/larkpage-files.txt"
check "launcher gone" test ! -e "$(launcher)"
check "menu entry gone" test ! -e "$HOME/.local/share/applications/larkpage.desktop"
check "icons gone" test -z "$(find "$HOME/.local/share/icons" -name 'larkpage.*')"
check "diary untouched" test "$(fingerprint "$folder")" = "$before"
check "says where the data is ($output)" contains "$output" "stays in $folder"
check "names the files kept ($output)" contains "$output" "recovery-20200101-000000.txt ndb.mdb"

case_name="purge answered no"
run_install
output=$(printf 'no\n' | bash "$src/scripts/uninstall.sh" --purge 2>&1)
check "asks ($output)" contains "$output" "Type yes"
check "diary untouched" test "$(fingerprint "$folder")" = "$before"
check "program gone" test ! -e "$folder/larkpage"
check "helper gone" test ! -e "$folder/larkpage-jetread"

case_name="purge without an answer"
run_install
output=$(bash "$src/scripts/uninstall.sh" --purge 2>&1 </dev/null)
check "diary untouched" test "$(fingerprint "$folder")" = "$before"

case_name="purge answered yes"
run_install
output=$(printf 'yes\n' | bash "$src/scripts/uninstall.sh" --purge 2>&1)
check "folder gone ($output)" test ! -e "$folder"

case_name="uninstall finds a LARKPAGE_HOME install"
new_home
place_source "src/larkpage"
export LARKPAGE_HOME="$HOME/my diary"
run_install
make_diary "$LARKPAGE_HOME"
unset LARKPAGE_HOME
output=$(bash "$src/scripts/uninstall.sh" 2>&1 </dev/null)
check "program gone" test ! -e "$HOME/my diary/larkpage"
check "diary kept" test -f "$HOME/my diary/nikki/202001.mdb"
check "says where ($output)" contains "$output" "stays in $HOME/my diary"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all install checks passed"
