# Where larkpage is installed for the current user, shared by start.sh, install.sh and
# uninstall.sh (sourced, not run).
#
# The program folder holds the program and, beside it, the diary's data. It is
#   $LARKPAGE_HOME                  when set;
#   $XDG_DATA_HOME/larkpage         (~/.local/share/larkpage) otherwise,
# except that an install made by earlier versions in ~/larkpage is found and kept where it is.
# A program folder inside the source tree, or one holding the source tree, is refused: cleaning
# the source (git clean) would delete the diary.

# The names of the diary's data in the program folder; nothing here ever moves or removes them
# except uninstall.sh --purge.
larkpage_data_names=(larkpage.ini nikki temprate html.txt backup)

# The icon sizes installed into the hicolor theme, besides the scalable picture.
larkpage_icon_sizes=(16 22 24 32 48 64 128 256)

# The list of the files the build installed into the program folder, kept there for uninstall.sh.
larkpage_manifest_name=larkpage-files.txt

# The line that marks the launcher as larkpage's own, so no other file of that name is replaced.
larkpage_launcher_marker="# larkpage's launcher, written by its scripts/install.sh and removed by scripts/uninstall.sh"

larkpage_data_home() {
  printf '%s\n' "${XDG_DATA_HOME:-$HOME/.local/share}"
}

# The user's files installed outside the program folder.
larkpage_launcher_path() { printf '%s\n' "$HOME/.local/bin/larkpage"; }
larkpage_desktop_entry_path() { printf '%s\n' "$(larkpage_data_home)/applications/larkpage.desktop"; }
larkpage_icon_theme_folder() { printf '%s\n' "$(larkpage_data_home)/icons/hicolor"; }

# The diary's data present in folder $1 (names, one a line), with the files that may hold an
# entry's only copy: recovery files of a failed save, and work copies of a month file that an
# interrupted compaction left (ndb.mdb, ndb-month-unknown*.mdb).
larkpage_data_present() {
  local name
  for name in "${larkpage_data_names[@]}"; do
    [ -e "$1/$name" ] && printf '%s\n' "$name"
  done
  compgen -G "$1/recovery-*.txt" | sed 's|.*/||' || true
  compgen -G "$1/ndb*.mdb" | sed 's|.*/||' || true
}

# True when folder $1 holds a larkpage install: the program or any of the diary's data.
larkpage_holds_install() {
  [ -f "$1/larkpage" ] || [ -n "$(larkpage_data_present "$1")" ]
}

# Prints the process id of a larkpage running from folder $1 and returns 0; returns 1 when none
# runs. The program holds larkpage.lock (first line: its process id) while it runs.
larkpage_running_pid() {
  local pid exe
  [ -f "$1/larkpage.lock" ] || return 1
  read -r pid <"$1/larkpage.lock" || return 1
  [[ "$pid" =~ ^[0-9]+$ ]] || return 1
  exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || return 1
  [[ "$exe" == "$(larkpage_physical "$1")/larkpage"* ]] || return 1
  printf '%s\n' "$pid"
}

# The program folder recorded in larkpage's launcher, if there is one.
larkpage_launcher_folder() {
  local launcher
  launcher=$(larkpage_launcher_path)
  [ -f "$launcher" ] && grep -qF "$larkpage_launcher_marker" "$launcher" || return 1
  sed -n 's/^# program folder: //p' "$launcher" | head -n 1 | grep .
}

# The absolute, symlink-free form of path $1, which need not exist.
larkpage_physical() {
  realpath -m -- "$1"
}

# True when path $1 is path $2 or lies inside it (both physical).
larkpage_within() {
  [ "$1" = "$2" ] || [[ "$1" == "${2%/}/"* ]]
}

# Chooses the program folder for the source tree $1. On success sets install_folder and
# install_note (a line to show the user, may be empty) and returns 0; on refusal sets
# install_error (what is wrong and what to do) and returns 1.
larkpage_choose_install_folder() {
  local source folder new old old_data
  source=$(larkpage_physical "$1")
  new=$(larkpage_data_home)/larkpage
  old=$HOME/larkpage
  install_folder=""
  install_note=""
  install_error=""

  if [ -n "${LARKPAGE_HOME:-}" ]; then
    folder=$LARKPAGE_HOME
  elif larkpage_holds_install "$new"; then
    folder=$new
    if larkpage_holds_install "$old" && ! larkpage_within "$(larkpage_physical "$old")" "$source"; then
      install_note="An older larkpage install in $old is left as it is; this one is in $new."
    fi
  elif larkpage_holds_install "$old"; then
    old_data=$(larkpage_data_present "$old")
    if larkpage_within "$(larkpage_physical "$old")" "$source" && [ -z "$old_data" ]; then
      # Only an earlier program in the source tree, no diary: install in the new place.
      folder=$new
      install_note="The program file $old/larkpage left by an earlier version is not used; you may delete it."
    else
      folder=$old
      install_note="Using the larkpage install found in $old (the diary's data stays there)."
    fi
  else
    folder=$new
  fi

  local physical
  physical=$(larkpage_physical "$folder")
  if larkpage_within "$physical" "$source" || larkpage_within "$source" "$physical"; then
    install_error=$(larkpage_refusal "$folder" "$physical" "$source")
    return 1
  fi
  install_folder=$physical
}

larkpage_refusal() {
  local folder=$1 physical=$2 source=$3 where data
  if [ "$physical" = "$source" ]; then
    where="is the source tree itself"
  elif larkpage_within "$physical" "$source"; then
    where="lies inside the source tree $source"
  else
    where="holds the source tree $source"
  fi
  printf 'larkpage: the program folder %s %s.\n' "$folder" "$where"
  printf 'The diary lives in the program folder, so cleaning the source (git clean) would delete it.\n'
  data=$(larkpage_data_present "$folder")
  if [ -n "$data" ]; then
    printf 'It already holds diary data: %s\n' "$(echo $data)"
    printf 'Move that data to a folder of its own yourself, for example:\n'
    printf '  mkdir -p %q && mv' "$(larkpage_data_home)/larkpage"
    local name
    for name in $data; do printf ' %q' "$folder/$name"; done
    printf ' %q/\n' "$(larkpage_data_home)/larkpage"
    printf 'or keep the source elsewhere.\n'
  else
    local suggestion=$(larkpage_data_home)/larkpage
    [ "$(larkpage_physical "$suggestion")" = "$physical" ] && suggestion=$HOME/larkpage-diary
    printf 'Choose another folder with LARKPAGE_HOME (for example LARKPAGE_HOME=%q), or keep the source elsewhere.\n' \
      "$suggestion"
  fi
}
