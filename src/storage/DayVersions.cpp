#include "storage/DayVersions.h"

#include "storage/SqliteDatabase.h"

#include <QSet>
#include <QTimeZone>

#include <algorithm>

namespace {

// Local time to the millisecond: sorts as text in time order.
constexpr auto StampFormat = Qt::ISODateWithMs;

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
}

void ensureIndex(SqliteDatabase &db)
{
    db.execute("CREATE INDEX IF NOT EXISTS versions_day ON versions(ymd, saved)");
}

QList<DayVersion> list(SqliteDatabase &db, const QString &key)
{
    QList<DayVersion> versions;
    if (!hasTable(db))
        return versions;
    SqliteStatement query = db.prepare("SELECT rowid, saved, bunsho, deleted FROM versions "
                                       "WHERE ymd = ?1 ORDER BY saved DESC, rowid DESC");
    query.bind(1, key);
    while (query.step())
        versions.append(versionOf(query, 0));
    return versions;
}

QList<QPair<QString, DayVersion>> all(SqliteDatabase &db)
{
    QList<QPair<QString, DayVersion>> versions;
    if (!hasTable(db))
        return versions;
    SqliteStatement query = db.prepare(
        "SELECT ymd, rowid, saved, bunsho, deleted FROM versions ORDER BY saved, rowid");
    while (query.step())
        versions.append({ query.text(0).value_or(QString()), versionOf(query, 1) });
    return versions;
}

void keep(SqliteDatabase &db, const QString &key, const QString &text, const QDateTime &saved,
    bool deletedDay)
{
    if (text.isEmpty())
        return;
    ensureTable(db);
    add(db, key, DayVersion { 0, saved, text, deletedDay });
}

void add(SqliteDatabase &db, const QString &key, const DayVersion &version)
{
    SqliteStatement insert
        = db.prepare("INSERT INTO versions (ymd, saved, bunsho, deleted) VALUES (?1, ?2, ?3, ?4)");
    insert.bind(1, key);
    insert.bind(2, version.saved.toString(StampFormat));
    insert.bind(3, version.text);
    insert.bind(4, qint64(version.deletedDay ? 1 : 0));
    insert.run();
}

QList<QString> copyMissing(SqliteDatabase &into)
{
    {
        SqliteStatement table = into.prepare("SELECT 1 FROM source.sqlite_master "
                                             "WHERE type = 'table' AND name = 'versions'");
        if (!table.step())
            return {};
    }
    ensureTable(into);
    // One statement each, so that no text leaves the engine.
    constexpr char Missing[] = " FROM source.versions AS m WHERE NOT EXISTS (SELECT 1 FROM "
                               "main.versions AS v WHERE v.ymd = m.ymd AND v.saved = m.saved "
                               "AND v.bunsho = m.bunsho)";
    QList<QString> gained;
    {
        SqliteStatement days
            = into.prepare(QByteArray("SELECT DISTINCT ymd").append(Missing).constData());
        while (days.step())
            gained.append(days.text(0).value_or(QString()));
    }
    into.execute(QByteArray("INSERT INTO main.versions (ymd, saved, bunsho, deleted) "
                            "SELECT ymd, saved, bunsho, deleted")
                     .append(Missing)
                     .append(" ORDER BY m.saved, m.rowid")
                     .constData());
    return gained;
}

void thin(SqliteDatabase &db, const QString &key)
{
    // The rule needs only each version's date, newest first: no texts are read, no times
    // converted.
    QList<DayVersion> versions;
    {
        SqliteStatement query
            = db.prepare("SELECT rowid, substr(saved, 1, 10), deleted FROM "
                         "versions WHERE ymd = ?1 ORDER BY saved DESC, rowid DESC");
        query.bind(1, key);
        while (query.step()) {
            const QDate date = QDate::fromString(query.text(1).value_or(QString()), Qt::ISODate);
            versions.append(DayVersion { query.integer(0),
                QDateTime(date, QTime(0, 0), QTimeZone::utc()), QString(), query.integer(2) != 0 });
        }
    }
    const QList<qint64> dropped = thinned(versions);
    if (dropped.isEmpty())
        return;
    SqliteStatement erase = db.prepare("DELETE FROM versions WHERE rowid = ?1");
    for (const qint64 id : dropped) {
        erase.bind(1, id);
        erase.run();
        erase.reset();
    }
}

QList<qint64> thinned(const QList<DayVersion> &versions)
{
    // Newest first: the first version met on a date is that date's last one.
    QSet<QDate> editingDays;
    QList<const DayVersion *> kept;
    QList<qint64> dropped;
    const DayVersion *newestDeletion = nullptr;
    for (const DayVersion &version : versions) {
        const QDate day = version.saved.date();
        const bool firstOfDay = !editingDays.contains(day);
        if (firstOfDay)
            editingDays.insert(day);
        const bool recent = editingDays.size() <= RecentEditingDays;
        // A deleted day's texts go by the same rule; only the newest of them always stays.
        const bool lastDeletion = version.deletedDay && !newestDeletion;
        if (lastDeletion)
            newestDeletion = &version;
        if (recent || firstOfDay || lastDeletion)
            kept.append(&version);
        else
            dropped.append(version.id);
    }
    // Over the limit: the oldest go first, so that no recent version gives way to an old one.
    qsizetype over = kept.size() - MaxPerDay;
    for (auto it = kept.rbegin(); over > 0 && it != kept.rend(); ++it) {
        if (*it != newestDeletion) {
            dropped.append((*it)->id);
            --over;
        }
    }
    return dropped;
}

QList<DayVersion> combined(const QList<DayVersion> &first, const QList<DayVersion> &second)
{
    QList<DayVersion> versions = first;
    for (const DayVersion &version : second) {
        const bool known = std::any_of(first.begin(), first.end(), [&](const DayVersion &v) {
            return v.saved == version.saved && v.text == version.text;
        });
        if (!known)
            versions.append(version);
    }
    std::stable_sort(versions.begin(), versions.end(),
        [](const DayVersion &a, const DayVersion &b) { return a.saved > b.saved; });
    // The rule is told the versions by their place in the list: ids of two files may meet.
    QList<DayVersion> numbered = versions;
    for (qsizetype i = 0; i < numbered.size(); ++i)
        numbered[i].id = i;
    const QList<qint64> dropped = thinned(numbered);
    QList<DayVersion> kept;
    for (qsizetype i = 0; i < versions.size(); ++i) {
        if (!dropped.contains(i))
            kept.append(versions[i]);
    }
    return kept;
}

} // namespace DayVersions
