# Sourced by the Windows scripts: the Wine set-up the Windows build runs in. Needs $build, the
# Windows build folder (its windows-prefixes.txt names the library folders).
# A prefix of its own, kept beside the library cache; a 64-bit one without Mono and Gecko (which
# would ask to be downloaded) and without Wine's debug chatter. No crash debugger either: Wine's
# waits on the crashed program's output (a console host's, say, which a test's output goes
# through), so the test that started it never ends; without one a crash ends the program.
wine_cache=${LARKPAGE_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/larkpage-windows}
export WINEPREFIX=${LARKPAGE_WINEPREFIX:-$wine_cache/wineprefix}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d"
wine64=/usr/lib/wine/wine64
[ -x "$wine64" ] || wine64=$(command -v wine64 || command -v wine)
wineserver=/usr/lib/wine/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)

# The DLLs: the libraries of the cache (Qt, SQLite, libzip, ICU and the rest), the MinGW
# runtime and zlib from Debian. windows_dll_folders lists them all.
declare -A windows_prefix=()
windows_dll_folders=()
while IFS='=' read -r name folder; do
  windows_prefix[$name]=$folder
  windows_dll_folders+=("$folder/bin")
done < "$build/windows-prefixes.txt"
windows_dll_folders+=(/usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
winpath() { printf 'Z:%s' "${1//\//\\}"; }
WINEPATH=""
for folder in "${windows_dll_folders[@]}"; do
  WINEPATH+="${WINEPATH:+;}$(winpath "$folder")"
done
# The host tools the tests read their results with (poppler's pdftotext and pdffonts for the
# PDFs written): Windows programs of the same name, which run them on the host.
if [ -f "$build/tests/larkpage-hosttool.exe" ]; then
  mkdir -p "$build/host-tools"
  for tool in pdftotext pdffonts; do
    if [ "$build/tests/larkpage-hosttool.exe" -nt "$build/host-tools/$tool.exe" ]; then
      cp --remove-destination "$build/tests/larkpage-hosttool.exe" "$build/host-tools/$tool.exe"
    fi
  done
  WINEPATH+=";$(winpath "$build/host-tools")"
  export LARKPAGE_HOST_TOOL="$(winpath "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/host-tool")"
fi
export WINEPATH
export QT_PLUGIN_PATH="$(winpath "${windows_prefix[qt]}/plugins")"
# Qt's offscreen platform on Windows finds its fonts in one folder: the IPA faces the Linux
# tests use (scripts/setup-debian.sh), copied beside the prefix.
fonts=$wine_cache/fonts
mkdir -p "$fonts"
for face in /usr/share/fonts/opentype/ipafont-*/*.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf; do
  [ -f "$face" ] && [ ! -f "$fonts/${face##*/}" ] && cp "$face" "$fonts/"
done
export QT_QPA_FONTDIR="$(winpath "$fonts")"
# Qt's Japanese translation, which the installer ships beside the program (Debian's
# qt6-translations-l10n): the build's programs find it through a qt.conf beside them, as the
# installed program does through its own.
if [ -f /usr/share/qt6/translations/qtbase_ja.qm ]; then
  for folder in "$build" "$build/tests" "$build/tools" "$build/bench"; do
    [ -d "$folder" ] || continue
    printf '[Paths]\r\nPrefix=%s\r\nTranslations=%s\r\n' "$(winpath "${windows_prefix[qt]}" | tr '\\' /)" \
      "Z:/usr/share/qt6/translations" > "$folder/qt.conf"
  done
fi
# QTest writes to the debugger instead of stdout where it finds no console.
export QT_FORCE_STDERR_LOGGING=1
# Wine keeps the host's QT_* variables from Windows programs and hands WINEQT_* ones on under
# their QT_* names: every QT_* setting goes on that way.
while IFS= read -r name; do
  export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_' || true)
