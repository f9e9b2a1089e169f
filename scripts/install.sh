#!/usr/bin/env bash
# Installs a built larkpage for the current user:
#   the program into its program folder (see install-folder.sh), beside the diary's data, with
#   its helper larkpage-jetread (which reads the Windows edition's month files) beside it;
#   the launcher ~/.local/bin/larkpage, which starts the program in that folder;
#   the menu entry and the icons under $XDG_DATA_HOME (~/.local/share).
# Usage: install.sh BUILD_FOLDER   (a build with the targets larkpage, larkpage-jetread and larkpage_icons)
# The diary's data is never moved, copied or replaced.
set -euo pipefail
shopt -u patsub_replacement 2>/dev/null || true
root=$(cd "$(dirname "$0")/.." && pwd -P)
build=${1:?usage: install.sh BUILD_FOLDER}
source "$root/scripts/install-folder.sh"

for built in "$build/src/larkpage" "$build/src/larkpage-jetread" "$build/tools/larkpage_icons"; do
  [ -x "$built" ] || { echo "install.sh: $built is not built" >&2; exit 1; }
done

if ! larkpage_choose_install_folder "$root"; then
  printf '%s\n' "$install_error" >&2
  exit 1
fi
folder=$install_folder
[ -n "$install_note" ] && printf '%s\n' "$install_note"
if [[ "$folder" == *[[:cntrl:]]* ]]; then
  echo "install.sh: the program folder's name holds a control character; choose another with LARKPAGE_HOME" >&2
  exit 1
fi
if pid=$(larkpage_running_pid "$folder"); then
  echo "larkpage is running from $folder (process $pid); close it, then install again." >&2
  exit 1
fi

# The program, and the starter page template unless the user already has one.
mkdir -p "$folder"
cmake --install "$build" --prefix "$folder" >/dev/null
cp "$build/install_manifest.txt" "$folder/$larkpage_manifest_name"

# The launcher: the program's first-start folder dialog opens on the current folder, and in
# the program folder its Cancel (use the program's folder) and OK mean the same.
launcher=$(larkpage_launcher_path)
if [ -e "$launcher" ] && ! grep -qF "$larkpage_launcher_marker" "$launcher"; then
  echo "install.sh: $launcher exists and is not larkpage's launcher; move it away, then install again." >&2
  exit 1
fi
mkdir -p "$(dirname "$launcher")"
{
  printf '#!/bin/bash\n'
  printf '%s\n' "$larkpage_launcher_marker"
  printf '# program folder: %s\n' "$folder"
  printf 'cd -- %q || exit 1\n' "$folder"
  printf 'exec %q\n' "$folder/larkpage"
} >"$launcher.new"
chmod 755 "$launcher.new"
mv -f "$launcher.new" "$launcher"

# The menu entry. Exec and Path follow the desktop entry format's quoting and escaping.
desktop_string() { # backslash escapes of a string value
  local s=${1//\\/\\\\}
  printf '%s' "$s"
}
desktop_exec_argument() { # one quoted argument of Exec
  local s=$1
  if [[ "$s" =~ [[:space:]\"\'\\\>\<~\|\&\;\$\*\?#\(\)\`] ]]; then
    s=${s//\\/\\\\}
    s=${s//\"/\\\"}
    s=${s//\`/\\\`}
    s=${s//\$/\\\$}
    s="\"$s\""
  fi
  s=${s//%/%%}
  desktop_string "$s"
}
entry=$(larkpage_desktop_entry_path)
template=$(<"$root/data/larkpage.desktop.in")
template=${template//@EXEC@/"$(desktop_exec_argument "$launcher")"}
template=${template//@PATH@/"$(desktop_string "$folder")"}
mkdir -p "$(dirname "$entry")"
printf '%s\n' "$template" >"$entry.new"
mv -f "$entry.new" "$entry"

# The icons, drawn by the program's own icon drawing.
theme=$(larkpage_icon_theme_folder)
if [ "$build/tools/larkpage_icons" -nt "$theme/scalable/apps/larkpage.svg" ]; then
  "$build/tools/larkpage_icons" "$theme" "${larkpage_icon_sizes[@]}"
  touch "$theme"
fi
if command -v update-desktop-database >/dev/null; then
  update-desktop-database -q "$(dirname "$entry")" || true
fi

echo "larkpage is installed in $folder; the diary's data lives there."
case ":$PATH:" in
  *":$(dirname "$launcher"):"*) start_hint="larkpage" ;;
  *) start_hint=$launcher ;;
esac
echo "Start it from the desktop's menu (Pagelark日記) or with: $start_hint"
