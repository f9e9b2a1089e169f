#!/usr/bin/env python3
# Writes the Almanah test diary: the tables as Almanah's storage manager creates them (its
# create_tables, Almanah 0.12) and entries as its set_entry stores them: content a blob, plain
# text for data version 1, GTK's serialised rich text for version 2.
#   python3 make-almanah.py almanah/diary.db
import sqlite3
import struct
import sys

path = sys.argv[1]
db = sqlite3.connect(path)
for query in [
    "CREATE TABLE IF NOT EXISTS entries (year INTEGER, month INTEGER, day INTEGER, content TEXT, PRIMARY KEY (year, month, day))",
    "ALTER TABLE entries ADD COLUMN is_important INTEGER",
    "ALTER TABLE entries ADD COLUMN edited_year INTEGER",
    "ALTER TABLE entries ADD COLUMN edited_month INTEGER",
    "ALTER TABLE entries ADD COLUMN edited_day INTEGER",
    "ALTER TABLE entries ADD COLUMN version INTEGER DEFAULT 1",
    "CREATE TABLE IF NOT EXISTS entry_tag (year INTEGER, month INTEGER, day INTEGER, tag TEXT)",
    "CREATE INDEX idx_tag ON entry_tag(tag)",
]:
    db.execute(query)


def rich(markup_text):
    markup = (
        '<text_view_markup>\n <tags>\n  <tag name="bold" priority="1">\n'
        '   <attr name="weight" type="gint" value="700" />\n  </tag>\n'
        '  <tag name="italic" priority="2">\n'
        '   <attr name="style" type="PangoStyle" value="PANGO_STYLE_ITALIC" />\n  </tag>\n'
        " </tags>\n<text>" + markup_text + "</text>\n</text_view_markup>\n"
    ).encode("utf-8")
    return b"GTKTEXTBUFFERCONTENTS-0001" + struct.pack(">I", len(markup)) + markup


def entry(year, month, day, content, version, edited):
    db.execute(
        "REPLACE INTO entries (year, month, day, content, is_important, edited_day, "
        "edited_month, edited_year, version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        (year, month, day, content, 0, edited[2], edited[1], edited[0], version),
    )


entry(2024, 3, 14, "朝は雨。\n午後は晴れ。".encode("utf-8"), 1, (2024, 3, 14))
entry(2024, 3, 15,
      rich('<apply_tag name="bold">大事</apply_tag>な日。\n'
           '<apply_tag name="italic">A &amp; B &lt;tag&gt;</apply_tag> done.'),
      2, (2024, 3, 16))
entry(2024, 4, 2, rich("rich text\nwithout marks"), 2, (0, 0, 0))
entry(1850, 1, 1, b"too early", 1, (1850, 1, 1))
entry(2024, 2, 30, b"no such day", 1, (2024, 3, 1))
db.execute("INSERT INTO entry_tag VALUES (2024, 3, 14, 'weather')")
db.commit()
db.close()
