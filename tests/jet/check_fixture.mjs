// Reads a fixture month file with mdb-reader, a reader of Access files written by other people,
// and compares every row with the texts the fixture maker meant to write (FILE.json).
// Usage: node check_fixture.mjs NODE_MODULES FILE.mdb
import { createRequire } from "node:module";
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import path from "node:path";

const [modules, file] = process.argv.slice(2);
const entry = createRequire(path.join(modules, "x.js")).resolve("mdb-reader");
const MDBReader = (await import(pathToFileURL(entry).href)).default;

const reader = new MDBReader(readFileSync(file));
const expected = JSON.parse(readFileSync(file + ".json", "utf8"));
const fail = (what) => { console.error(`${file}: ${what}`); process.exit(1); };

if (JSON.stringify(reader.getTableNames()) !== JSON.stringify(["nikki"]))
  fail(`tables ${JSON.stringify(reader.getTableNames())}`);
const table = reader.getTable("nikki");
const columns = table.getColumns().map((c) => `${c.name}:${c.type}`);
if (JSON.stringify(columns) !== JSON.stringify(["ymd:text", "bunsho:memo"]))
  fail(`columns ${JSON.stringify(columns)}`);
const jet3 = readFileSync(file)[0x14] === 0;
// mdb-reader takes Jet 3 text as code page 1252 whatever the file's code page, and gives the five
// bytes that code page lacks as U+FFFD: the stored bytes read that way must be what it gives.
const high1252 = [0x20ac, 0xfffd, 0x201a, 0x192, 0x201e, 0x2026, 0x2020, 0x2021, 0x2c6, 0x2030,
  0x160, 0x2039, 0x152, 0xfffd, 0x17d, 0xfffd, 0xfffd, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
  0x2013, 0x2014, 0x2dc, 0x2122, 0x161, 0x203a, 0x153, 0xfffd, 0x17e, 0x178];
const as1252 = (hex) => [...Buffer.from(hex, "hex")]
  .map((b) => String.fromCodePoint(b >= 0x80 && b < 0xa0 ? high1252[b - 0x80] : b)).join("");
const want = (row) => jet3 && row.bunshoBytes !== undefined ? as1252(row.bunshoBytes) : row.bunsho;
const rows = table.getData();
if (rows.length !== expected.length || table.rowCount !== expected.length)
  fail(`${rows.length} rows, ${table.rowCount} counted, ${expected.length} written`);
rows.forEach((row, i) => {
  const written = expected[i];
  if (row.ymd !== written.ymd) fail(`row ${i} ymd ${row.ymd}`);
  const got = row.bunsho ?? null;
  const text = want(written);
  // mdb-reader gives an empty memo as null or "" alike; the JSON keeps the difference.
  if (text === null ? got !== null : (got ?? "") !== text)
    fail(`row ${i} bunsho differs (${got === null ? "null" : got.length} / ${text === null ? "null" : text.length})`);
});
console.log(`${file}: ${rows.length} rows read by mdb-reader as written`);
