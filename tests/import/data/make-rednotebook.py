#!/usr/bin/env python3
# Writes the RedNotebook test diary with RedNotebook's own storage code, so that the files are
# what RedNotebook writes, not what we think it writes. RedNotebook's code comes from Debian's
# package (its storage needs nothing but PyYAML):
#   apt-get download rednotebook && dpkg-deb -x rednotebook_*.deb rn
#   python3 make-rednotebook.py rn/usr/share/rednotebook rednotebook
import sys

sys.path.insert(0, sys.argv[1])
from rednotebook import storage  # noqa: E402
from rednotebook.data import Month  # noqa: E402

out = sys.argv[2]
months = {}


def write(year, month, day, text, categories=None):
    key = storage.format_year_and_month(year, month)
    m = months.setdefault(key, Month(year, month))
    d = m.get_day(day)
    d.text = text
    for category, entry in (categories or {}).items():
        d.content[category] = {entry: None}
    m.edited = True


write(2024, 3, 14, "晴れ。\n朝から散歩した。\n\n夜は読書。")
write(2024, 3, 15, "Work: \"quoted\" text, a colon: and a # sign", {"Ideas": "new idea"})
write(2024, 3, 31, "月末")
write(2024, 4, 1, "  leading blanks\ttab\n- a list line\n")
storage.save_months_to_disk(months, out)
