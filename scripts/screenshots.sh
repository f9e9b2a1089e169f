#!/usr/bin/env bash
# Takes pictures of larkpage's windows on a virtual X display (Xvfb), in a fresh program folder
# with the date pinned to 2002-11-05, so the pictures can be compared with the layout tables:
#   frmmain.png, frminit.png, frmAbout.png   each window's client area, grabbed by the program
#   fontdialog.png, yesno.png                the entry font dialog and the template question
#   frmmain-maximized.png                    the main window maximised: the entry box grown
#   startup-screen.png                       the whole screen at a first start: the folder dialog
#                                            centred, before any main window
#   grid/grid-NN-*.png, grid/cells.txt       the main window in the day grid's states (a day of
#                                            either month selected, marks, six-week months) and
#                                            what a screen reader and a tooltip give per cell
# Pictures go to the folder given as $1 (default: the build folder's screenshots/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LARKPAGE_BUILD:-$root/build}
out=${1:-$build/screenshots}

bash "$root/scripts/build.sh"
mkdir -p "$out"
out=$(cd "$out" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Two program folders: one with poruka.exe beside the program (straight to the main window),
# one without it (the folder dialog at start-up).
mkdir -p "$work/with-poruka" "$work/first-start"
cp "$build/tools/larkpage_screenshots" "$work/with-poruka/"
mkdir -p "$work/grid" "$out/grid"
cp "$build/tools/larkpage_gridpictures" "$work/grid/"
: > "$work/grid/poruka.exe"
: > "$work/with-poruka/poruka.exe"
cp "$build/src/larkpage" "$work/first-start/"

export QT_QPA_PLATFORM=xcb
export LC_ALL=C.UTF-8
xvfb_args=(-a -s "-screen 0 1024x768x24 -dpi 96")

# The screenshot tool is the program with today fixed at 2002-11-05 (tools/screenshots.cpp).
timeout 60 xvfb-run "${xvfb_args[@]}" "$work/with-poruka/larkpage_screenshots" "$out"
timeout 60 xvfb-run "${xvfb_args[@]}" "$work/grid/larkpage_gridpictures" "$out/grid"

timeout 60 xvfb-run "${xvfb_args[@]}" bash -c '
  cd "$1"
  ./larkpage & program=$!
  sleep 2
  import -window root "$2/startup-screen.png"
  kill "$program"
  wait "$program" || true
' _ "$work/first-start" "$out"

ls -l "$out"/*.png
