#include "search/EntryDays.h"

#include "storage/DateKey.h"
#include "storage/MonthDatabase.h"
#include "storage/MonthFiles.h"
#include "storage/SqliteValueSizes.h"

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
    std::optional<Known> warmed;
    {
        const std::lock_guard lock(warmedMutex_);
        if (auto taken = warmed_.extract(yyyymm))
            warmed = taken.mapped();
    }
    // A reading of the file as it is now; one of an earlier state of it is dropped.
    if (warmed && warmed->stamp == *stamp) {
        known_.insert_or_assign(yyyymm, *warmed);
        return warmed->days;
    }
    bool whole = false;
    const Known read { *stamp, stamp->settledAt(QDateTime::currentMSecsSinceEpoch()),
        EntryDays::read(files_, year, month, whole) };
    // A month that could not be read (locked by another program, ...) is read again next time,
    // not shown without its marks until its file changes.
    if (whole)
        known_.insert_or_assign(yyyymm, read);
    else
        known_.erase(yyyymm);
    return read.days;
}

EntryDays::~EntryDays()
{
    stopWarming_ = true;
    finishWarming();
}

void EntryDays::warm()
{
    if (!warming_.valid())
        warming_ = std::async(std::launch::async, [this] { readAllMonths(); });
}

void EntryDays::finishWarming()
{
    if (warming_.valid())
        warming_.wait();
}

void EntryDays::readAllMonths()
{
    const std::map<int, MonthFileStamp> present = MonthFileStamp::ofFolder(files_.dataFolder());
    for (auto month = present.crbegin(); month != present.crend() && !stopWarming_; ++month) {
        const auto &[yyyymm, stamp] = *month;
        // The stamp is taken before the read: should the file change in between, the reading
        // carries a stamp the file no longer has, and is never used.
        const bool settled = stamp.settledAt(QDateTime::currentMSecsSinceEpoch());
        if (!settled)
            continue; // would be read again at its fill in any case
        bool whole = false;
        const Days days = read(files_, yyyymm / 100, yyyymm % 100, whole);
        if (!whole)
            continue; // locked or damaged: its fill tries again
        const std::lock_guard lock(warmedMutex_);
        warmed_.insert_or_assign(yyyymm, Known { stamp, settled, days });
    }
}

EntryDays::Days EntryDays::read(const MonthFiles &files, int year, int month)
{
    bool whole = false;
    return read(files, year, month, whole);
}

EntryDays::Days EntryDays::read(const MonthFiles &files, int year, int month, bool &whole)
{
    Days days;
    whole = false;
    try {
        MonthDatabase database = MonthDatabase::open(
            files.path(year, month), SqliteDatabase::Access::ReadOnly, MonthFileStamp::LockWaitMs);
        // The keys come from the key index, and a text's size from its row's header: the pages
        // that hold the rest of a long text are never read. Each size is taken while the keys
        // are read, so both come from the same state of the file.
        SqliteStatement rows = database.database().prepare("SELECT rowid, ymd FROM nikki");
        SqliteValueSizes sizes = database.database().valueSizes("nikki", "bunsho");
        while (rows.step()) {
            // Only the key form the program looks up shows the day's text when it is selected.
            const std::optional<QDate> day = dateOfKey(rows.text(1).value_or(QString()));
            if (!day || day->year() != year || day->month() != month || days.test(day->day()))
                continue;
            // A text of no bytes (or a NULL) is no entry.
            if (sizes.bytesOf(rows.integer(0)).value_or(0) > 0)
                days.set(day->day());
        }
        whole = true;
    } catch (const std::exception &) {
        // What was read stays; the rest of the month shows no marks.
    }
    return days;
}
