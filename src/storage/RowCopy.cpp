#include "storage/RowCopy.h"

#include <QStringList>

#include "storage/DayVersions.h"
#include "storage/MonthDatabase.h"
#include "storage/SqliteDatabase.h"

namespace RowCopy {

void copyDays(SqliteDatabase &from, MonthDatabase &into, const QDateTime &now)
{
    SqliteStatement rows = from.prepare("SELECT ymd, bunsho FROM nikki");
    while (rows.step()) {
        const std::optional<QString> key = rows.text(0);
        if (!key)
            continue; // a row without a day can never be shown
        const QString text = rows.text(1).value_or(QString());
        if (const std::optional<MonthDatabase::FoundRow> there = into.find(*key)) {
            if (there->text != text)
                DayVersions::keep(into.database(), *key, text, now, false);
            continue;
        }
        into.add(*key, text);
    }
}

void copyVersions(SqliteDatabase &from, SqliteDatabase &into)
{
    if (!DayVersions::hasTable(from))
        return;
    SqliteStatement rows
        = from.prepare("SELECT ymd, saved, bunsho, deleted FROM versions ORDER BY saved, rowid");
    SqliteStatement insert = into.prepare(
        "INSERT INTO versions (ymd, saved, bunsho, deleted) VALUES (?1, ?2, ?3, ?4)");
    while (rows.step()) {
        const std::optional<QString> key = rows.text(0);
        const QString text = rows.text(2).value_or(QString());
        if (!key || text.isEmpty())
            continue;
        insert.bind(1, *key);
        insert.bind(2, rows.text(1).value_or(QString()));
        insert.bind(3, text);
        insert.bind(4, qint64(rows.integer(3) != 0 ? 1 : 0));
        insert.run();
        insert.reset();
    }
}

bool sameLayout(SqliteDatabase &db, SqliteDatabase &model)
{
    const auto layoutOf = [](SqliteDatabase &of) {
        QStringList entries;
        SqliteStatement query = of.prepare("SELECT type, name, tbl_name, sql FROM sqlite_master");
        while (query.step()) {
            QStringList parts;
            for (int column = 0; column < 4; ++column)
                parts.append(query.text(column).value_or(QString()));
            entries.append(parts.join(QChar(0)));
        }
        entries.sort();
        return entries;
    };
    return layoutOf(db) == layoutOf(model);
}

} // namespace RowCopy
