#include "storage/EntryStore.h"

#include "storage/DateKey.h"
#include "storage/MonthDatabase.h"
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
    const QString key = dateKey(day);
    // The row is written into the compacted copy, so the rename that ends the compaction is also
    // the save's one durable commit.
    files_.dbcheck(files_.path(day.year(), day.month()), [&](MonthDatabase &month) {
        if (!month.contains(key))
            month.add(key, text); // also for "": the next empty save removes it again
        else if (text.isEmpty())
            month.remove(key);
        else
            month.change(key, text);
    });
}
