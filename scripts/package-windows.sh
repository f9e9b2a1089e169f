#!/usr/bin/env bash
# Packs the Windows build: larkpage-setup-<version>.exe, a per-user installer made with NSIS
# (into %LOCALAPPDATA%\Programs\larkpage, a Start menu entry "Pagelark日記", an uninstaller
# that keeps the diary), and larkpage-<version>-windows.zip, the same folder for a USB stick.
# Both land in build-windows/ (or $LARKPAGE_WINDOWS_BUILD). Builds first (scripts/build-windows.sh),
# then installs and uninstalls the installer silently under Wine to check it.
#   package-windows.sh            build, pack and check
#   package-windows.sh --no-check build and pack only
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
win=$root/scripts/windows
build=${LARKPAGE_WINDOWS_BUILD:-$root/build-windows}
check=true
case "${1:-}" in
  "") ;;
  --no-check) check=false ;;
  *) echo "usage: package-windows.sh [--no-check]" >&2; exit 2 ;;
esac

LARKPAGE_WINDOWS_BUILD=$build bash "$root/scripts/build-windows.sh"
source "$win/wine-env.sh"
version=$(sed -n 's/^project(larkpage VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
qt=${windows_prefix[qt]}
dll_folders=("${windows_dll_folders[@]}")

stage=$build/package/larkpage
rm -rf "$build/package"
mkdir -p "$stage/plugins/platforms" "$stage/plugins/styles" "$stage/translations"
cp "$build/src/larkpage.exe" "$build/src/larkpage-jetread.exe" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/plugins/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/plugins/styles/"
# The toolkit's own texts (buttons, standard dialogs) in Japanese.
cp /usr/share/qt6/translations/qtbase_ja.qm "$stage/translations/"
printf '[Paths]\r\nPrefix=.\r\nPlugins=plugins\r\nTranslations=translations\r\n' > "$stage/qt.conf"
cp "$root/data/html.txt" "$stage/"

# Every DLL the program and its plugins load that is not part of Windows, found in the
# folders above and copied beside the program.
declare -A copied=()
deploy_dependencies() {
  local name folder
  while read -r name; do
    [ -n "${copied[${name,,}]:-}" ] && continue
    for folder in "${dll_folders[@]}"; do
      if [ -f "$folder/$name" ]; then
        copied[${name,,}]=1
        cp "$folder/$name" "$stage/"
        deploy_dependencies "$folder/$name"
        break
      fi
    done
  done < <(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p')
}
for binary in "$stage/larkpage.exe" "$stage/larkpage-jetread.exe" "$stage"/plugins/*/*.dll; do
  deploy_dependencies "$binary"
done

# Without their debugging information: a third of the size.
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-debug {} +

# The installer's file lists: what it installs (html.txt apart) and what the uninstaller
# takes away again, folders last.
files=$build/package/files.nsh
unfiles=$build/package/unfiles.nsh
: > "$files"
: > "$unfiles"
winpath_of() { printf '%s' "${1//\//\\}"; }
(cd "$stage" && find . -type f ! -name html.txt | sed 's|^\./||' | sort) | while read -r rel; do
  dir=$(dirname "$rel")
  if [ "$dir" = . ]; then out='$INSTDIR'; else out="\$INSTDIR\\$(winpath_of "$dir")"; fi
  printf 'SetOutPath "%s"\nFile "%s"\n' "$out" "$stage/$rel" >> "$files"
  printf 'Delete "$INSTDIR\\%s"\n' "$(winpath_of "$rel")" >> "$unfiles"
done
printf 'SetOutPath "$INSTDIR"\n' >> "$files"
(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while read -r rel; do
  printf 'RMDir "$INSTDIR\\%s"\n' "$(winpath_of "$rel")" >> "$unfiles"
done

setup=$build/larkpage-setup-$version.exe
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$files" -DUNFILES="$unfiles" \
  -DOUTFILE="$setup" "$win/larkpage.nsi"
archive=$build/larkpage-$version-windows.zip
rm -f "$archive"
(cd "$build/package" && zip -qr "$archive" larkpage)
echo "package-windows: $setup"
echo "package-windows: $archive"

$check || exit 0

# Installed and removed silently in a Wine prefix of its own, with a diary written in between:
# the program's files come and go, the diary stays.
export WINEPREFIX=$build/package/wineprefix
"$wine64" wineboot -i >/dev/null 2>&1
"$wine64" "$setup" /S
"$wineserver" -w
appdata=$("$wine64" cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
target=$("$wine64" winepath -u "$appdata\\Programs\\larkpage" 2>/dev/null)
fail() { echo "package-windows: $*" >&2; exit 1; }
# Every file of the folder it was made from (the program, the Jet reader, Qt, ICU's data and
# the other DLLs, plugins, translations), and the uninstaller.
while read -r f; do
  [ -f "$target/$f" ] || fail "the installer did not install $f"
done < <(cd "$stage" && find . -type f | sed 's|^\./||'; echo uninstall.exe)
startmenu=$("$wine64" cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
startmenu=$("$wine64" winepath -u "$startmenu\\Microsoft\\Windows\\Start Menu\\Programs" 2>/dev/null)
[ -f "$startmenu/Pagelark日記.lnk" ] || fail "no Start menu entry \"Pagelark日記\""
mkdir -p "$target/nikki"
printf 'diary' > "$target/nikki/202612.mdb"
printf '[poruka]\r\n' > "$target/larkpage.ini"
"$wine64" "$target/uninstall.exe" /S
"$wineserver" -w
[ -f "$target/nikki/202612.mdb" ] && [ -f "$target/larkpage.ini" ] && [ -f "$target/html.txt" ] \
  || fail "the uninstaller removed the diary"
[ ! -e "$target/larkpage.exe" ] && [ ! -e "$target/Qt6Core.dll" ] && [ ! -e "$target/plugins" ] \
  || fail "the uninstaller left program files behind"
[ ! -e "$startmenu/Pagelark日記.lnk" ] || fail "the uninstaller left the Start menu entry"
echo "package-windows: installed and uninstalled under Wine; the diary stayed"
