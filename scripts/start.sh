#!/usr/bin/env bash
# Builds the program (its target only, in Release, in build-release/ or $LARKPAGE_RELEASE_BUILD),
# installs it for the current user (scripts/install.sh: the program folder, by default
# ~/.local/share/larkpage or $LARKPAGE_HOME, the launcher, the menu entry) and starts it through
# its launcher, in its program folder. The diary's data lives beside the installed program,
# outside the source tree, so neither a rebuild nor a git clean can touch it.
# Needs a graphical session to show the window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
build=${LARKPAGE_RELEASE_BUILD:-$root/build-release}
source "$root/scripts/install-folder.sh"

# Refuse a wrong program folder before spending minutes on a build.
if ! larkpage_choose_install_folder "$root"; then
  printf '%s\n' "$install_error" >&2
  exit 1
fi

bash "$root/scripts/setup-debian.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLARKPAGE_BUILD_TESTS=OFF -DLARKPAGE_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target larkpage larkpage-jetread larkpage_icons
bash "$root/scripts/install.sh" "$build"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "start.sh: no graphical session here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the" >&2
  echo "program cannot show its window; start it from the desktop's menu or run start.sh there." >&2
  exit 1
fi
exec "$(larkpage_launcher_path)"
