#pragma once

#include "import/ImportedDiary.h"

#include <QByteArray>
#include <QString>

// Almanah's database ("~/.local/share/almanah/diary.db", SQLite): its table "entries" (year,
// month, day, content, and from Almanah 0.8 on edited_year/month/day and version). Content of
// version 1 is plain text; later content is GTK's serialised rich text, of which only the text is
// taken, the formatting marks left behind. It is opened read-only and only read with plain
// SELECTs. A day's time is its last-edited date where Almanah kept one, else the database file's
// modification time.
namespace AlmanahReader {

// Throws ImportError for a file that is missing, encrypted (Almanah encrypts the whole file with
// GnuPG) or not an Almanah database.
ImportedDiary read(const QString &path);

// The text of an entry's content as Almanah stores it: GTK's rich text ("GTKTEXTBUFFERCONTENTS-
// 0001", its length, then its markup) reduced to the text, or plain UTF-8 text as it is. Line
// breaks stay LF. Nothing for serialised content that cannot be read.
std::optional<QString> textOf(const QByteArray &content);

} // namespace AlmanahReader
