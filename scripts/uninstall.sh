#!/usr/bin/env bash
# Removes larkpage for the current user: the program from its program folder, the launcher
# ~/.local/bin/larkpage, the menu entry and the icons. The diary's data (larkpage.ini, nikki/,
# temprate/, html.txt, backup/, recovery files) stays where it is.
#   uninstall.sh           keep the diary's data
#   uninstall.sh --purge   also remove the data, after asking (the answer is read from stdin)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
source "$root/scripts/install-folder.sh"

purge=false
case "${1:-}" in
  "") ;;
  --purge) purge=true ;;
  *) echo "usage: uninstall.sh [--purge]" >&2; exit 2 ;;
esac

# The installed folder: the one the launcher starts (it may have come from LARKPAGE_HOME at
# install), else the one install.sh would choose; a refused folder holds no install.
folder=""
if [ -z "${LARKPAGE_HOME:-}" ] && recorded=$(larkpage_launcher_folder) && larkpage_holds_install "$recorded"; then
  folder=$recorded
elif larkpage_choose_install_folder "$root" && larkpage_holds_install "$install_folder"; then
  folder=$install_folder
fi

if [ -n "$folder" ]; then
  if pid=$(larkpage_running_pid "$folder"); then
    echo "larkpage is running from $folder (process $pid); close it, then uninstall again." >&2
    exit 1
  fi
  # What the build put there, as recorded at install; the data among it (the starter
  # html.txt) stays.
  is_data() {
    local name
    for name in "${larkpage_data_names[@]}"; do [ "$1" = "$folder/$name" ] && return 0; done
    return 1
  }
  program_files=("$folder/larkpage" "$folder/larkpage.lock")
  if [ -f "$folder/$larkpage_manifest_name" ]; then
    while IFS= read -r path || [ -n "$path" ]; do
      [[ "$path" == "$folder/"* ]] && ! is_data "$path" && program_files+=("$path")
    done <"$folder/$larkpage_manifest_name"
  fi
  for path in "${program_files[@]}"; do
    rm -f -- "$path"
    # Folders the install made for its files go with them once empty.
    parent=$(dirname -- "$path")
    while [ "$parent" != "$folder" ] && rmdir -- "$parent" 2>/dev/null; do
      parent=$(dirname -- "$parent")
    done
  done
  rm -f -- "$folder/$larkpage_manifest_name"
fi

launcher=$(larkpage_launcher_path)
if [ -f "$launcher" ] && grep -qF "$larkpage_launcher_marker" "$launcher"; then
  rm -f -- "$launcher"
fi
entry=$(larkpage_desktop_entry_path)
rm -f -- "$entry"
command -v update-desktop-database >/dev/null && { update-desktop-database -q "$(dirname "$entry")" || true; }
theme=$(larkpage_icon_theme_folder)
for size in "${larkpage_icon_sizes[@]}"; do
  rm -f -- "$theme/${size}x${size}/apps/larkpage.png"
done
rm -f -- "$theme/scalable/apps/larkpage.svg"
echo "larkpage's program, launcher, menu entry and icons are removed."

[ -n "$folder" ] || { echo "No program folder with larkpage was found."; exit 0; }
mapfile -t data < <(larkpage_data_present "$folder")
if [ ${#data[@]} -eq 0 ]; then
  rmdir -- "$folder" 2>/dev/null || true
  exit 0
fi
echo "The diary's data stays in $folder: ${data[*]}"
$purge || { echo "To remove it as well: bash scripts/uninstall.sh --purge"; exit 0; }

printf 'Remove the diary'"'"'s data in %s too? It cannot be brought back. Type yes to remove it: ' "$folder"
answer=""
read -r answer || true
if [ "$answer" != "yes" ]; then
  echo "The diary's data is kept."
  exit 0
fi
for name in "${data[@]}"; do
  rm -rf -- "${folder:?}/$name"
done
rmdir -- "$folder" 2>/dev/null || true
echo "The diary's data in $folder is removed."
