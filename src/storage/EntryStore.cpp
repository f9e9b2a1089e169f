#include "storage/EntryStore.h"

#include "platform/Clock.h"
#include "storage/DateKey.h"
#include "storage/MonthDatabase.h"
#include "storage/SqliteFailure.h"
#include "storage/VersionFile.h"
#include "util/LarkError.h"

#include <QFileInfo>

#include <exception>

namespace {

const Clock &systemClock()
{
    static const Clock clock;
    return clock;
}

} // namespace

EntryStore::EntryStore(const MonthFiles &files)
    : EntryStore(files, systemClock())
{
}

EntryStore::Loaded EntryStore::load(const QDate &day) const
{
    const QString dbfile = files_.path(day.year(), day.month());
    // Asked in this order, one look at the name answers both for a file that is no link.
    const QFileInfo name(dbfile);
    const bool link = name.isSymLink();
    if (!name.exists() && !link)
        return {};
    try {
        if (link)
            MonthFiles::refuseDanglingLink(dbfile);
        // Writable, so that a journal left by a crash is rolled back rather than refused.
        MonthDatabase month = MonthDatabase::open(dbfile);
        // A file left empty by a sync tool or a full disk has no rows: nothing was ever stored.
        const std::optional<MonthDatabase::FoundRow> row = month.findUnlessBlank(dateKey(day));
        if (!row)
            return {};
        if (!row->textRead)
            return { QString(), LarkError(0, row->error) };
        return { row->text, std::nullopt };
    } catch (const LarkError &failure) {
        return { QString(), failure };
    } catch (const std::exception &failure) {
        return { QString(),
            LarkError(0, describeFailure(QString::fromLocal8Bit(failure.what()), dbfile)) };
    }
}

MonthFiles::Checked EntryStore::save(const QDate &day, const QString &text) const
{
    const QString key = dateKey(day);
    const QDateTime now = clock_.now();
    const QString dbfile = files_.path(day.year(), day.month());
    // The row and the version it replaces are written into the compacted copy, so the rename
    // that ends the compaction is also the save's one durable commit.
    return files_.dbcheck(dbfile, [&](MonthDatabase &month) {
        VersionFile::moveOutWhenFull(month.database(), dbfile);
        const std::optional<MonthDatabase::FoundRow> stored = month.find(key);
        if (stored && stored->textRead && stored->text != text)
            DayVersions::keep(month.database(), key, stored->text, now, text.isEmpty());
        if (!stored) {
            month.add(key, text); // also for "": the next empty save removes it again
            return;
        }
        if (text.isEmpty())
            month.remove(key);
        else
            month.change(key, text);
    });
}

QList<DayVersion> EntryStore::versions(const QDate &day) const
{
    const QString dbfile = files_.path(day.year(), day.month());
    const QString key = dateKey(day);
    try {
        QList<DayVersion> inMonth;
        if (QFileInfo::exists(dbfile)) {
            MonthDatabase month = MonthDatabase::open(dbfile, SqliteDatabase::Access::ReadOnly);
            inMonth = DayVersions::list(month.database(), key);
        }
        QList<DayVersion> movedOut;
        try {
            if (std::optional<SqliteDatabase> file = VersionFile::openIfThere(dbfile))
                movedOut = DayVersions::list(*file, key);
        } catch (const LarkError &) {
            // A versions file that cannot be read still leaves those in the month file.
        }
        return DayVersions::combined(inMonth, movedOut);
    } catch (const LarkError &) {
        return {};
    }
}
