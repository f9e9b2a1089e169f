#include "search/MonthEntries.h"

#include "storage/DateKey.h"
#include "storage/MonthDatabase.h"
#include "storage/MonthFileStamp.h"

#include <exception>

namespace MonthEntries {

std::optional<std::vector<MonthEntry>> read(int yyyymm, const QString &path, qint64 size)
{
    std::vector<MonthEntry> entries;
    if (size == 0)
        return entries; // an empty file holds no entries yet; it is not damaged
    try {
        MonthDatabase database = MonthDatabase::open(
            path, SqliteDatabase::Access::ReadOnly, MonthFileStamp::LockWaitMs);
        SqliteStatement rows = database.rowsFromLast();
        while (rows.step()) {
            if (rows.byteLength(1) == 0)
                continue; // an empty text, or one never set, is no entry
            // Only a key the program itself would look up leads back to its day.
            const std::optional<QDate> day = dateOfKey(rows.text(0).value_or(QString()));
            if (!day || day->year() * 100 + day->month() != yyyymm)
                continue;
            entries.push_back({ *day, rows.text(1).value_or(QString()) });
        }
    } catch (const std::exception &) {
        return std::nullopt;
    }
    return entries;
}

} // namespace MonthEntries
