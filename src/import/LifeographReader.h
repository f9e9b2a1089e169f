#pragma once

#include "import/ImportedDiary.h"

#include <QByteArray>
#include <QString>

// A Lifeograph diary file (".diary"): a header ("LIFEOGRAPHDB", "V <version>", "E y|n"), a blank
// line, then one element per group of lines. Entries start with "E " (flags, then the date) and
// hold their paragraphs in "Ep" lines, the first being the entry's title. Files of version 2000
// (Lifeograph 2) and of the 3000s (Lifeograph 3) are read. An entry's paragraphs become the
// day's text, one a line; several entries of a day are joined in the order of their dates. An
// entry without a day of the calendar (a numbered or free chapter) and one in the trash are
// listed and left out. A day's time is the entry's last-edited time, else the file's
// modification time.
namespace LifeographReader {

// Throws ImportError for an encrypted diary, a file that is not a Lifeograph diary and one of a
// version this reading does not know.
ImportedDiary read(const QString &path);
ImportedDiary parse(const QByteArray &bytes, const QString &name, const QDateTime &fileTime);

} // namespace LifeographReader
