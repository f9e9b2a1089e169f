#pragma once

#include <QByteArray>
#include <QString>

class SqliteDatabase;

// A month file's bytes as a backup carries them.
namespace MonthImage {

// Larger than any month file of a diary: an entry claiming more is not one of ours.
inline constexpr qint64 MaxSize = qint64(1) << 30;

// True when image is a sound SQLite database (integrity_check) holding the table nikki.
bool check(const QByteArray &image);
// The same for a month file's copy on disk, opened read-only.
bool checkFile(const QString &path);
// The same for a database open already.
bool check(SqliteDatabase &db);
// The number of the month's entries: its rows with a text.
int entryCount(SqliteDatabase &db);

} // namespace MonthImage
