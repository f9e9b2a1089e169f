#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class MonthDatabase;

// One earlier text of a day: what a save replaced, and when.
struct DayVersion {
    qint64 id = 0;
    QDateTime saved; // the moment of the save that replaced the text
    QString text; // never ""
    bool deletedDay = false; // that save emptied the day

    bool operator==(const DayVersion &other) const = default;
};

// The earlier texts of a month's days, kept in the month file's second table "versions" beside
// "nikki" (which stays as it is). The table rides along with the month file, so a version and
// the text that replaced it land in the same atomic step.
namespace DayVersions {

// All versions from the last RecentEditingDays days on which the day was edited are kept; of
// earlier editing days only the last version of each; at most MaxPerDay in all. A version kept
// because a save emptied the day is never thinned away.
inline constexpr int RecentEditingDays = 7;
inline constexpr int MaxPerDay = 50;

// The day's versions, newest first; none when the month has no versions table.
QList<DayVersion> list(MonthDatabase &month, const QString &key);
// Every version of the month, oldest first: for merging one month file into another.
QList<QPair<QString, DayVersion>> all(MonthDatabase &month);
// Keeps text as a version of the day saved at the moment saved, then thins the day's versions.
// An empty text is nothing to go back to and is not kept.
void keep(MonthDatabase &month, const QString &key, const QString &text, const QDateTime &saved,
    bool deletedDay);
// Adds a version as it is (a version from another copy of the month), without thinning.
void add(MonthDatabase &month, const QString &key, const DayVersion &version);
// Drops the day's versions that the rule above does not keep.
void thin(MonthDatabase &month, const QString &key);
// The ids among versions (newest first) that the rule above drops.
QList<qint64> thinned(const QList<DayVersion> &versions);

} // namespace DayVersions
