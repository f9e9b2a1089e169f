#!/usr/bin/env python3
"""Seeds one diary program's own store with the same twenty years of entries.

Usage: seed_diaries.py KIND FOLDER [YEARS]
KIND is larkpage (FOLDER is the program folder), rednotebook, almanah or lifeograph (FOLDER is
the HOME the program runs with). Every day up to today gets an entry of 1 to 4 KB of Japanese
text (512 to 2048 characters, counted at two bytes each as the other benchmarks do), the same
text for the same day whatever the program.
"""
import datetime
import os
import random
import re
import sqlite3
import sys

PHRASES = [
    "今日は朝から雨が降っていた。",
    "駅まで歩いて、いつもの電車に乗った。",
    "昼休みに公園で弁当を食べた。",
    "夕方、ぽるかの予定を確認した。",
    "友達から手紙が届いて、とても嬉しかった。",
    "ホームページを少し更新した。",
    "夜は早めに寝ることにする。",
    "ｶﾀｶﾅの看板が目に付いた。",
    "気温は12℃、風が冷たい。",
    "大事：明日は10時に集合。",
]


def entry_lines(day):
    rng = random.Random(day.toordinal())
    chars = rng.randint(512, 2048)
    lines, size = [], 0
    while size < chars:
        line = "".join(rng.choice(PHRASES) for _ in range(rng.randint(0, 4)))
        lines.append(line)
        size += len(line) + 2
    return lines


def days(years):
    last = datetime.date.today()
    day = last.replace(year=last.year - years) + datetime.timedelta(days=1)
    while day <= last:
        yield day
        day += datetime.timedelta(days=1)


def by_month(years):
    months = {}
    for day in days(years):
        months.setdefault((day.year, day.month), []).append(day)
    return months


def seed_larkpage(folder, years):
    os.makedirs(os.path.join(folder, "nikki"), exist_ok=True)
    for (year, month), month_days in by_month(years).items():
        db = sqlite3.connect(os.path.join(folder, "nikki", "%04d%02d.mdb" % (year, month)))
        db.execute("CREATE TABLE nikki (ymd TEXT NOT NULL, bunsho TEXT)")
        db.execute("CREATE UNIQUE INDEX NewIndex ON nikki(ymd)")
        db.execute("PRAGMA user_version = %d" % (year * 100 + month))
        db.executemany(
            "INSERT INTO nikki (ymd, bunsho) VALUES (?, ?)",
            [(d.strftime("%Y/%m/%d"), "\r\n".join(entry_lines(d))) for d in month_days],
        )
        db.commit()
        db.close()
        os.chmod(os.path.join(folder, "nikki", "%04d%02d.mdb" % (year, month)), 0o600)


def seed_rednotebook(home, years):
    import yaml

    data = os.path.join(home, ".rednotebook", "data")
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(home, ".rednotebook", "configuration.cfg"), "w") as config:
        config.write("checkForNewVersion=0\nfirstStart=0\n")
    for (year, month), month_days in by_month(years).items():
        content = {d.day: {"text": "\n".join(entry_lines(d))} for d in month_days}
        with open(os.path.join(data, "%04d-%02d.txt" % (year, month)), "w", encoding="utf-8") as f:
            yaml.dump(content, f, Dumper=yaml.CSafeDumper, allow_unicode=True)


def seed_almanah(home, years):
    folder = os.path.join(home, ".local", "share", "almanah")
    os.makedirs(folder, exist_ok=True)
    db = sqlite3.connect(os.path.join(folder, "diary.db"))
    db.execute(
        "CREATE TABLE entries (year INTEGER, month INTEGER, day INTEGER, content TEXT,"
        " is_important INTEGER, edited_year INTEGER, edited_month INTEGER, edited_day INTEGER,"
        " version INTEGER DEFAULT 1, PRIMARY KEY (year, month, day))"
    )
    db.execute("CREATE TABLE entry_tag (year INTEGER, month INTEGER, day INTEGER, tag TEXT)")
    db.executemany(
        "INSERT INTO entries VALUES (?, ?, ?, ?, 0, ?, ?, ?, 1)",
        [
            (d.year, d.month, d.day, "\n".join(entry_lines(d)), d.year, d.month, d.day)
            for d in days(years)
        ],
    )
    db.commit()
    db.close()


# Lifeograph wants its themes, filters and charts in a diary; those come from the example
# diary Debian installs with it, without its entries.
LIFEOGRAPH_EXAMPLE = "/usr/share/net.sourceforge.Lifeograph/diaries/example.diary"


def seed_lifeograph(home, years):
    with open(LIFEOGRAPH_EXAMPLE, encoding="utf-8") as f:
        blocks = [b for b in f.read().split("\n\n") if b.strip()]
    settings = [b for b in blocks if not re.match(r"ID\d+\nE", b)]
    stamp = int(datetime.datetime.now().timestamp())
    entries = []
    for n, d in enumerate(days(years)):
        # Lifeograph packs a date as year << 19 | month << 15 | day << 10 | order.
        date = (d.year << 19) | (d.month << 15) | (d.day << 10) | 1
        body = "\n".join("Ep<%s" % line for line in entry_lines(d))
        entries.append("ID%d\nE __n_%d\nEc%d\nEe%d\nEt%d\n%s" % (
            20000000 + n, date, stamp, stamp, stamp, body))
    # The diary opens at its last entry: today's.
    settings = [re.sub(r"^Dl\d+$", "Dl%d" % (20000000 + len(entries) - 1), b, flags=re.M)
                for b in settings]
    with open(os.path.join(home, "diary.diary"), "w", encoding="utf-8") as f:
        f.write("\n\n".join(settings + entries) + "\n")


def main():
    kind, folder = sys.argv[1], sys.argv[2]
    years = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    {
        "larkpage": seed_larkpage,
        "rednotebook": seed_rednotebook,
        "almanah": seed_almanah,
        "lifeograph": seed_lifeograph,
    }[kind](folder, years)


if __name__ == "__main__":
    main()
