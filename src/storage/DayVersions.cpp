#include "storage/DayVersions.h"

#include "storage/MonthDatabase.h"

#include <QSet>

namespace {

// Local time to the millisecond: sorts as text in time order.
constexpr auto StampFormat = Qt::ISODateWithMs;

bool hasTable(SqliteDatabase &db)
{
    SqliteStatement table
        = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'versions'");
    return table.step();
}

void ensureTable(SqliteDatabase &db)
{
    db.execute("CREATE TABLE IF NOT EXISTS versions (ymd TEXT NOT NULL, saved TEXT NOT NULL, "
               "bunsho TEXT NOT NULL, deleted INTEGER NOT NULL DEFAULT 0)");
    db.execute("CREATE INDEX IF NOT EXISTS versions_day ON versions(ymd, saved)");
}

DayVersion versionOf(const SqliteStatement &row, int first)
{
    DayVersion version;
    version.id = row.integer(first);
    version.saved = QDateTime::fromString(row.text(first + 1).value_or(QString()), StampFormat);
    version.text = row.text(first + 2).value_or(QString());
    version.deletedDay = row.integer(first + 3) != 0;
    return version;
}

} // namespace

namespace DayVersions {

QList<DayVersion> list(MonthDatabase &month, const QString &key)
{
    QList<DayVersion> versions;
    if (!hasTable(month.database()))
        return versions;
    SqliteStatement query = month.database().prepare(
        "SELECT rowid, saved, bunsho, deleted FROM versions WHERE ymd = ?1 "
        "ORDER BY saved DESC, rowid DESC");
    query.bind(1, key);
    while (query.step())
        versions.append(versionOf(query, 0));
    return versions;
}

QList<QPair<QString, DayVersion>> all(MonthDatabase &month)
{
    QList<QPair<QString, DayVersion>> versions;
    if (!hasTable(month.database()))
        return versions;
    SqliteStatement query = month.database().prepare(
        "SELECT ymd, rowid, saved, bunsho, deleted FROM versions ORDER BY saved, rowid");
    while (query.step())
        versions.append({ query.text(0).value_or(QString()), versionOf(query, 1) });
    return versions;
}

void keep(MonthDatabase &month, const QString &key, const QString &text, const QDateTime &saved,
    bool deletedDay)
{
    if (text.isEmpty())
        return;
    add(month, key, DayVersion { 0, saved, text, deletedDay });
    thin(month, key);
}

void add(MonthDatabase &month, const QString &key, const DayVersion &version)
{
    SqliteDatabase &db = month.database();
    ensureTable(db);
    SqliteStatement insert
        = db.prepare("INSERT INTO versions (ymd, saved, bunsho, deleted) VALUES (?1, ?2, ?3, ?4)");
    insert.bind(1, key);
    insert.bind(2, version.saved.toString(StampFormat));
    insert.bind(3, version.text);
    insert.bind(4, qint64(version.deletedDay ? 1 : 0));
    insert.run();
}

void thin(MonthDatabase &month, const QString &key)
{
    for (const qint64 id : thinned(list(month, key))) {
        SqliteStatement erase = month.database().prepare("DELETE FROM versions WHERE rowid = ?1");
        erase.bind(1, id);
        erase.run();
    }
}

QList<qint64> thinned(const QList<DayVersion> &versions)
{
    // Newest first: the first version met on a date is that date's last one.
    QSet<QDate> editingDays;
    QList<const DayVersion *> kept;
    QList<qint64> dropped;
    for (const DayVersion &version : versions) {
        const QDate day = version.saved.date();
        const bool firstOfDay = !editingDays.contains(day);
        if (firstOfDay)
            editingDays.insert(day);
        const bool recent = editingDays.size() <= RecentEditingDays;
        if (version.deletedDay || recent || firstOfDay)
            kept.append(&version);
        else
            dropped.append(version.id);
    }
    // Over the limit: the oldest go first, never a deleted day's text.
    qsizetype over = kept.size() - MaxPerDay;
    for (auto it = kept.rbegin(); over > 0 && it != kept.rend(); ++it) {
        if (!(*it)->deletedDay) {
            dropped.append((*it)->id);
            --over;
        }
    }
    return dropped;
}

} // namespace DayVersions
