#!/usr/bin/env bash
# Types Japanese into larkpage through a real input method (fcitx5 with mozc) on a virtual X
# display, leaves the conversion uncommitted and moves to the next month with ">", then checks
# the month files: the text must be stored under the day it was typed on, and nothing of it
# under the next month's first day.
#
# Not part of the test suite: it needs the input method's packages, a D-Bus session and an
# ordinary user (mozc refuses to run as root). Run it as your own user from the source folder:
#   bash scripts/ime-fcitx5-mozc.sh
# As root it runs everything as the user named by LARKPAGE_IME_USER (which must exist and be
# able to read the build folder).
# Packages: fcitx5 fcitx5-mozc fcitx5-frontend-qt6 xdotool dbus-x11 xvfb sqlite3.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LARKPAGE_BUILD:-$root/build}

if [ "$(id -u)" -eq 0 ]; then
  if [ -z "${LARKPAGE_IME_USER:-}" ]; then
    echo "mozc does not run as root: run this as an ordinary user, or set LARKPAGE_IME_USER" >&2
    exit 2
  fi
  exec runuser -u "$LARKPAGE_IME_USER" -- env LARKPAGE_BUILD="$build" bash "$0" "$@"
fi

missing=()
for p in fcitx5 fcitx5-mozc fcitx5-frontend-qt6 xdotool dbus-x11 xvfb sqlite3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "missing packages: ${missing[*]} (sudo apt-get install ${missing[*]})" >&2
  exit 2
fi
[ -x "$build/src/larkpage" ] || { echo "build larkpage first (scripts/build.sh)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A scratch home: fcitx5's profile with mozc as the second input method, and a program folder
# with poruka.exe beside the program, so it opens straight on the main window.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/fcitx5" "$XDG_RUNTIME_DIR" "$work/program"
chmod 700 "$XDG_RUNTIME_DIR"
cat > "$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
PROFILE
cp "$build/src/larkpage" "$work/program/"
: > "$work/program/poruka.exe"

export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
# What a Qt program needs to talk to fcitx5 (for ibus: QT_IM_MODULE=ibus, XMODIFIERS=@im=ibus).
export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx GTK_IM_MODULE=fcitx

xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" dbus-run-session -- bash -s "$work" <<'SESSION'
set -euo pipefail
work=$1
fcitx5 \
  >"$work/fcitx5.log" 2>&1 &
sleep 3
(cd "$work/program" && ./larkpage >"$work/larkpage.log" 2>&1) &
program=$!
window=""
for _ in $(seq 50); do
  window=$(xdotool search --name 'Pagelark日記' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "the main window did not appear" >&2; exit 1; }
# No window manager runs on the display: the window is given the keyboard directly.
xdotool windowfocus --sync "$window"
sleep 1
# The entry box has the focus; switch the input method on (mozc, hiragana), type a reading and
# convert it, and leave the conversion uncommitted.
fcitx5-remote -o
sleep 1
xdotool type --delay 120 'nikki'
sleep 1
xdotool key space
sleep 1
# ">" lies at 1680, 937 twips in the client area, below the menu bar (the client area is
# 5955 twips high, at 15 twips a pixel).
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 397))
xdotool mousemove --window "$window" 112 $((62 + menu)) click 1
sleep 1
# The move has saved the day; the display has no window manager to close the window with.
kill "$program"
wait "$program" || true
SESSION

today=$(date +%Y/%m/%d)
month=$(date +%Y%m)
next_month=$(date -d "$(date +%Y-%m-01) +1 month" +%Y%m)
next_first=$(date -d "$(date +%Y-%m-01) +1 month" +%Y/%m/%d)
stored=$(sqlite3 "$work/program/nikki/$month.mdb" "SELECT bunsho FROM nikki WHERE ymd = '$today'" 2>/dev/null || true)
moved=""
[ -f "$work/program/nikki/$next_month.mdb" ] &&
  moved=$(sqlite3 "$work/program/nikki/$next_month.mdb" "SELECT bunsho FROM nikki WHERE ymd = '$next_first'")
echo "stored under $today: '${stored}'"
echo "stored under $next_first: '${moved}'"
if [ -n "$stored" ] && [ -z "$moved" ] && printf '%s' "$stored" | grep -qP '[^\x00-\x7F]'; then
  echo "PASS: the composed text stayed with the day it was typed on"
else
  echo "FAIL (fcitx5's log follows)" >&2
  cat "$work/fcitx5.log" >&2
  exit 1
fi
