#!/usr/bin/env bash
# Types Japanese into larkpage through a real input method (mozc under fcitx5, or under ibus) on
# a virtual X display, leaves the conversion uncommitted and moves to the next month with ">",
# then checks the month files: the text must be stored under the day it was typed on, and
# nothing of it under the next month's first day.
#
# Not part of the test suite: it needs the input method's packages, a D-Bus session and an
# ordinary user (mozc refuses to run as root). Run it as your own user from the source folder:
#   bash scripts/ime-mozc.sh [fcitx5|ibus]      (fcitx5 when not given)
# As root it runs everything as the user named by LARKPAGE_IME_USER (which must exist and be
# able to read the build folder).
# Packages: xdotool dbus-x11 xvfb sqlite3, and fcitx5 fcitx5-mozc fcitx5-frontend-qt6, or
# ibus ibus-mozc.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LARKPAGE_BUILD:-$root/build}
method=${1:-fcitx5}
case "$method" in
  fcitx5) packages=(fcitx5 fcitx5-mozc fcitx5-frontend-qt6) ;;
  ibus) packages=(ibus ibus-mozc) ;;
  *) echo "usage: $0 [fcitx5|ibus]" >&2; exit 2 ;;
esac

if [ "$(id -u)" -eq 0 ]; then
  if [ -z "${LARKPAGE_IME_USER:-}" ]; then
    echo "mozc does not run as root: run this as an ordinary user, or set LARKPAGE_IME_USER" >&2
    exit 2
  fi
  exec runuser -u "$LARKPAGE_IME_USER" -- env LARKPAGE_BUILD="$build" bash "$0" "$@"
fi

missing=()
for p in "${packages[@]}" xdotool dbus-x11 xvfb sqlite3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "missing packages: ${missing[*]} (sudo apt-get install ${missing[*]})" >&2
  exit 2
fi
[ -x "$build/src/larkpage" ] || { echo "build larkpage first (scripts/build.sh)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A scratch home with the input method's settings (mozc on from the start), and a program folder
# with poruka.exe beside the program, so it opens straight on the main window.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/fcitx5" "$XDG_CONFIG_HOME/mozc" "$XDG_RUNTIME_DIR" "$work/program"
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
cat > "$XDG_CONFIG_HOME/mozc/ibus_config.textproto" <<'IBUS'
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
IBUS
cp "$build/src/larkpage" "$work/program/"
: > "$work/program/poruka.exe"

# What a Qt program needs to talk to the input method (the README says the same).
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
case "$method" in
  fcitx5) export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx GTK_IM_MODULE=fcitx ;;
  ibus) export QT_IM_MODULE=ibus XMODIFIERS=@im=ibus GTK_IM_MODULE=ibus ;;
esac

if ! xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" dbus-run-session -- bash -s "$work" "$method" <<'SESSION'; then
set -euo pipefail
work=$1
method=$2
if [ "$method" = fcitx5 ]; then
  fcitx5 >"$work/im.log" 2>&1 &
else
  ibus-daemon --xim --replace >"$work/im.log" 2>&1 &
fi
sleep 4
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
# The entry box has the focus; switch mozc on (hiragana), type a reading and convert it, and
# leave the conversion uncommitted.
if [ "$method" = fcitx5 ]; then
  fcitx5-remote -o
else
  # ibus takes a moment to load its engines.
  for _ in $(seq 20); do ibus engine mozc-jp 2>/dev/null && break; sleep 0.5; done
fi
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
  echo "the session on the virtual display failed; the month files are checked all the same" >&2
fi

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
  echo "FAIL (the input method's log follows)" >&2
  cat "$work/im.log" >&2
  exit 1
fi
