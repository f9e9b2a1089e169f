#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class SqliteDatabase;

// One earlier text of a day: what a save replaced, and when.
struct DayVersion {
    qint64 id = 0;
    QDateTime saved; // the moment of the save that replaced the text
    QString text; // never ""
    bool deletedDay = false; // that save emptied the day

    bool operator==(const DayVersion &other) const = default;
};

// The earlier texts of a month's days: a table "versions" (ymd, saved, bunsho, deleted). A save
// keeps the text it replaces in the month file's own table, so that it lands with the new text
// in the one atomic rename of the save; from time to time a save moves them out into the month's
// versions file (VersionFile), so that the month file every save copies stays small. A day's
// versions are those of both places. A month image in a backup carries them all in its table.
namespace DayVersions {

// All versions from the last RecentEditingDays days on which the day was edited are kept; of
// earlier editing days only the last version of each; at most MaxPerDay in all, the oldest going
// first. The texts kept because a save emptied the day go by the same rule, but the newest of
// them always stays.
inline constexpr int RecentEditingDays = 7;
inline constexpr int MaxPerDay = 50;

bool hasTable(SqliteDatabase &db);
void ensureTable(SqliteDatabase &db);
// The index on (ymd, saved) for a table that holds many versions; the few a month file holds
// between two moves are read faster than an index is copied by every save.
void ensureIndex(SqliteDatabase &db);

// The day's versions, newest first; none when db has no versions table.
QList<DayVersion> list(SqliteDatabase &db, const QString &key);
// Every version of the month, oldest first: for merging one copy of a month into another.
QList<QPair<QString, DayVersion>> all(SqliteDatabase &db);
// Keeps text as a version of the day saved at the moment saved. An empty text is nothing to go
// back to and is not kept. The rule below is applied where versions are shown (combined) and
// when they move out of the month file (thin).
void keep(SqliteDatabase &db, const QString &key, const QString &text, const QDateTime &saved,
    bool deletedDay);
// Adds a version as it is (a version from another copy of the month) to db's table, which must
// be there (ensureTable), without thinning.
void add(SqliteDatabase &db, const QString &key, const DayVersion &version);
// Adds every version of the attached database "source" (SqliteDatabase::Source) that into's
// own table lacks (same day, moment and text); returns the days that gained one. Nothing when
// source has no versions table.
QList<QString> copyMissing(SqliteDatabase &into);
// Drops the day's versions that the rule above does not keep.
void thin(SqliteDatabase &db, const QString &key);
// The ids among versions (newest first) that the rule above drops.
QList<qint64> thinned(const QList<DayVersion> &versions);
// One day's versions from two places, newest first: each version once (the same moment and
// text, as a move out that was cut short leaves in both), without those the rule above drops.
QList<DayVersion> combined(const QList<DayVersion> &first, const QList<DayVersion> &second);

} // namespace DayVersions
