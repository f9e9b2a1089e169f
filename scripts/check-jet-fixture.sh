#!/usr/bin/env bash
# Checks the Jet month files that the fixture maker (tools/jetfixture) writes with readers that
# are not ours: mdbtools' mdb-schema and mdb-export, and mdb-reader from npm. Every row must read
# back as written, the Jet 3 file's text in code page 932.
# Usage: check-jet-fixture.sh BUILD_DIR [FIXTURE_TOOL COMMAND...] (the tool's command, an
# emulator before it for a cross build; BUILD_DIR/tools/larkpage_jetfixture_tool if none). Exits 77 (skipped) when node or mdb-reader is missing
# and cannot be installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$build/jet-fixture-check
tool=("${@:2}")
[ ${#tool[@]} -gt 0 ] || tool=("$build/tools/larkpage_jetfixture_tool")
mkdir -p "$work"

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "SKIP: node and npm are needed for the second reader (Debian: nodejs npm)"; exit 77
fi
if [ ! -d "$work/node_modules/mdb-reader" ]; then
  (cd "$work" && npm install --silent --no-audit --no-fund mdb-reader@3 >/dev/null 2>&1) || {
    echo "SKIP: mdb-reader could not be installed from the npm registry"; exit 77; }
fi

for version in jet3 jet4; do
  file=$work/$version.mdb
  rm -f "$file" "$file.json"
  "${tool[@]}" "$version" "$file"

  [ "$(mdb-ver "$file")" = "${version^^}" ] || { echo "$file: mdb-ver says $(mdb-ver "$file")"; exit 1; }
  schema=$(mdb-schema --indexes "$file" mysql)
  grep -q 'CREATE TABLE `nikki`' <<<"$schema" || { echo "$file: no table nikki"; exit 1; }
  grep -q 'ALTER TABLE `nikki` ADD UNIQUE INDEX `NewIndex` (`ymd`);' <<<"$schema" \
    || { echo "$file: no unique index NewIndex on ymd"; echo "$schema"; exit 1; }
  # mdb-export's rows against the texts written, one JSON line a row.
  MDB_JET3_CHARSET=CP932 mdb-export -I sqlite "$file" nikki >"$work/$version.sql"
  python3 - "$file" "$work/$version.sql" <<'PY'
import json, sqlite3, sys
file, sql = sys.argv[1], sys.argv[2]
db = sqlite3.connect(":memory:")
db.execute("CREATE TABLE nikki (ymd, bunsho)")
db.executescript(open(sql, encoding="utf-8", newline="").read().replace("`", '"'))
got = db.execute("SELECT ymd, bunsho FROM nikki").fetchall()
want = [(r["ymd"], r["bunsho"]) for r in json.load(open(file + ".json", encoding="utf-8"))]
# mdb-export writes an empty memo as NULL as it does a missing one.
norm = lambda rows: [(y, b if b else None) for y, b in rows]
if norm(got) != norm(want):
    sys.exit(f"{file}: mdb-export differs: {len(got)} rows, {len(want)} written")
print(f"{file}: {len(got)} rows read by mdb-export as written")
PY
  node "$root/tests/jet/check_fixture.mjs" "$work/node_modules" "$file"
done
