#!/usr/bin/env bash
# larkpage beside the diary programs Debian has: RedNotebook, Lifeograph and Almanah. Each gets
# the same twenty years of daily entries (1 to 4 KB of Japanese text each) in its own format,
# then all of them start in turn on one virtual X display, ROUNDS times (5 unless set), after one
# unmeasured start each, with two yardsticks of the start-up benchmark beside them: the plain
# replica of larkpage's widget tree (showing the same day's text) and the window with one
# Japanese label, which show where the toolkit's own limit lies. Measured per start: the time to the first drawing into a window of the
# program (X Damage), and the peak resident memory of the program and its children a settle
# time after that. Prints a Markdown table of medians with ratios to larkpage.
# Not part of the test command: it installs the peer programs and takes a few minutes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LARKPAGE_BUILD:-$root/build}
rounds=${ROUNDS:-5}
settle_ms=${SETTLE_MS:-1500}

if [ "${1:-}" != "--measure" ]; then
  bash "$root/scripts/build.sh" -DLARKPAGE_BUILD_BENCH=ON
  packages=(rednotebook lifeograph almanah libx11-dev libxdamage-dev xvfb xauth)
  missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --measure
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/first_paint" "$root/bench/peers/first_paint.c" -lX11 -lXdamage

seed="$root/bench/peers/seed_diaries.py"
mkdir -p "$work/larkpage" "$work/rednotebook" "$work/almanah" "$work/lifeograph" "$work/replica" \
  "$work/label"
cp "$build/src/larkpage" "$work/larkpage/larkpage"
: > "$work/larkpage/poruka.exe" # the sibling program beside it: straight to the main window
for program in larkpage rednotebook almanah lifeograph; do
  python3 "$seed" "$program" "$work/$program"
done
cp "$build/bench/startup_replica" "$work/replica/startup_replica"
cp "$build/bench/startup_japanese_label" "$work/label/startup_japanese_label"
# The replica's box shows today's entry, as larkpage's does.
python3 - "$work/larkpage/nikki" "$work/replica/entry.txt" <<'PY'
import datetime, sqlite3, sys
today = datetime.date.today()
db = sqlite3.connect("%s/%04d%02d.mdb" % (sys.argv[1], today.year, today.month))
row = db.execute("SELECT bunsho FROM nikki WHERE ymd = ?", (today.strftime("%Y/%m/%d"),)).fetchone()
open(sys.argv[2], "w", encoding="utf-8").write((row[0] if row else "").replace("\r\n", "\n"))
PY

# One start of a program: prints "first-paint <ms> peak-kb <kb>".
start() {
  case "$1" in
    larkpage) HOME="$work/larkpage" "$work/first_paint" "$settle_ms" "$work/larkpage/larkpage" ;;
    rednotebook) HOME="$work/rednotebook" "$work/first_paint" "$settle_ms" rednotebook ;;
    almanah) HOME="$work/almanah" XDG_DATA_HOME="$work/almanah/.local/share" \
      "$work/first_paint" "$settle_ms" almanah ;;
    lifeograph) HOME="$work/lifeograph" "$work/first_paint" "$settle_ms" \
      lifeograph -o "$work/lifeograph/diary.diary" ;;
    replica) HOME="$work/replica" "$work/first_paint" "$settle_ms" \
      "$work/replica/startup_replica" --stay ;;
    one-label) HOME="$work/label" "$work/first_paint" "$settle_ms" \
      "$work/label/startup_japanese_label" --stay ;;
  esac
}

programs=(larkpage replica one-label rednotebook almanah lifeograph)
for program in "${programs[@]}"; do
  start "$program" > /dev/null # first starts write their settings; all files get cached
done
: > "$work/results"
for ((round = 0; round < rounds; ++round)); do
  for ((place = 0; place < ${#programs[@]}; ++place)); do
    program=${programs[(round + place) % ${#programs[@]}]}
    echo "$program $(start "$program")" >> "$work/results"
  done
done

python3 - "$work/results" "$rounds" <<'PY'
import datetime, statistics, sys
rows = {}
for line in open(sys.argv[1]):
    name, _, ms, _, kb = line.split()
    rows.setdefault(name, ([], []))
    rows[name][0].append(float(ms))
    rows[name][1].append(int(kb) / 1024)
order = ["larkpage", "replica", "one-label", "rednotebook", "almanah", "lifeograph"]
base_ms = statistics.median(rows["larkpage"][0])
base_mb = statistics.median(rows["larkpage"][1])
print("Measured %s, %s alternating rounds under Xvfb, 20 years of daily entries, medians:"
      % (datetime.date.today().isoformat(), sys.argv[2]))
print()
print("| program | start-up to first paint | ratio to larkpage | peak memory | ratio to larkpage |")
print("|---|---|---|---|---|")
for name in order:
    ms = statistics.median(rows[name][0])
    mb = statistics.median(rows[name][1])
    print("| %s | %.0f ms | %.1f× | %.0f MB | %.1f× |" % (name, ms, ms / base_ms, mb, mb / base_mb))
PY
