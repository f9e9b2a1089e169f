#include "storage/EntryStore.h"

#include "storage/DateKey.h"
#include "storage/MonthDatabase.h"
#include "storage/SqliteTransaction.h"
#include "util/LarkError.h"

#include <exception>

std::optional<QString> EntryStore::load(const QDate &day) const
{
    // Any step that fails leaves the day empty: no file, no table, not a database.
    try {
        MonthDatabase month = MonthDatabase::open(files_.path(day.year(), day.month()));
        const std::optional<MonthDatabase::FoundRow> row = month.find(dateKey(day));
        if (!row)
            return QString();
        if (!row->textRead)
            return std::nullopt;
        return row->text;
    } catch (const LarkError &) {
        return QString();
    } catch (const std::exception &) {
        return QString();
    }
}

void EntryStore::save(const QDate &day, const QString &text) const
{
    const QString dbfile = files_.path(day.year(), day.month());
    files_.dbcheck(dbfile);

    const QString key = dateKey(day);
    MonthDatabase month = MonthDatabase::open(dbfile);
    SqliteTransaction transaction(month.database());
    if (!month.contains(key))
        month.add(key, text); // also for "": the next empty save removes it again
    else if (text.isEmpty())
        month.remove(key);
    else
        month.change(key, text);
    transaction.commit();
}
