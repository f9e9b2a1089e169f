#include "search/EntryDays.h"

#include "storage/DateKey.h"
#include "storage/MonthDatabase.h"
#include "storage/MonthFiles.h"

#include <QDateTime>

#include <exception>

EntryDays::Days EntryDays::ofMonth(int year, int month)
{
    const int yyyymm = year * 100 + month;
    const std::optional<MonthFileStamp> stamp = MonthFileStamp::of(files_.dataFolder(), yyyymm);
    if (!stamp) {
        known_.erase(yyyymm);
        return {};
    }
    const auto known = known_.find(yyyymm);
    if (known != known_.end() && known->second.settled && known->second.stamp == *stamp)
        return known->second.days;
    const Known read { *stamp, stamp->settledAt(QDateTime::currentMSecsSinceEpoch()),
        EntryDays::read(files_, year, month) };
    known_.insert_or_assign(yyyymm, read);
    return read.days;
}

EntryDays::Days EntryDays::read(const MonthFiles &files, int year, int month)
{
    Days days;
    try {
        MonthDatabase database = MonthDatabase::open(
            files.path(year, month), SqliteDatabase::Access::ReadOnly, MonthFileStamp::LockWaitMs);
        SqliteStatement rows
            = database.database().prepare("SELECT ymd FROM nikki WHERE bunsho <> ''");
        while (rows.step()) {
            // Only the key form the program looks up shows the day's text when it is selected.
            const std::optional<QDate> day = dateOfKey(rows.text(0).value_or(QString()));
            if (day && day->year() == year && day->month() == month)
                days.set(day->day());
        }
    } catch (const std::exception &) {
        // What was read stays; the rest of the month shows no marks.
    }
    return days;
}
