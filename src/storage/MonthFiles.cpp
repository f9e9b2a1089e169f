#include "storage/MonthFiles.h"

#include "platform/CurrentFolder.h"
#include "platform/DiskOps.h"
#include "storage/MonthDatabase.h"
#include "storage/SqliteDatabase.h"
#include "storage/SqliteTransaction.h"
#include "util/LarkError.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

// SQLite's journal beside a database file while it is being written.
QString journalOf(const QString &path)
{
    return path + QStringLiteral("-journal");
}

// Where a new month file is made before it takes its name.
QString freshFileOf(const QString &dbfile)
{
    return dbfile + QStringLiteral(".new");
}

bool isMonthNumber(int yyyymm)
{
    const int month = yyyymm % 100;
    return yyyymm / 100 >= 1 && yyyymm / 100 <= 9999 && month >= 1 && month <= 12;
}

// The yyyymm of a month file's name, "200211.mdb" giving 200211.
std::optional<int> monthOfName(const QString &dbfile)
{
    const QString base = QFileInfo(dbfile).completeBaseName();
    bool ok = false;
    const int yyyymm = base.toInt(&ok);
    if (base.size() != 6 || !ok || !isMonthNumber(yyyymm))
        return std::nullopt;
    return yyyymm;
}

// The month a work file is a complete copy of; nothing when it is partial, not a database or
// does not say. A copy that was being written still has its journal beside it.
std::optional<int> monthOfCopy(const QString &workFile)
{
    if (QFileInfo::exists(journalOf(workFile)))
        return std::nullopt;
    try {
        MonthDatabase copy = MonthDatabase::open(workFile, SqliteDatabase::Access::ReadOnly);
        SqliteStatement check = copy.database().prepare("PRAGMA quick_check");
        if (!check.step() || check.text(0) != QStringLiteral("ok"))
            return std::nullopt;
        SqliteStatement table = copy.database().prepare(
            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'nikki'");
        if (!table.step())
            return std::nullopt;
        const int yyyymm = copy.database().userVersion();
        if (!isMonthNumber(yyyymm))
            return std::nullopt;
        return yyyymm;
    } catch (const LarkError &) {
        return std::nullopt;
    }
}

// True when a month file holds no table at all, as one left empty (0 bytes) by a sync tool or a
// full disk does: nothing was ever stored in it, so it may be made afresh.
bool isBlankMonth(const QString &dbfile)
{
    try {
        return MonthDatabase::open(dbfile).isBlank();
    } catch (const LarkError &) {
        return false; // a file that cannot be read is left to the compaction to report
    }
}

// Puts a complete work file whose month file is missing back in its month's place. False when
// there is no work file or it is a stale copy (its month file is there) or a broken one.
bool restoreWorkFile(const MonthFiles &files)
{
    const QString work = files.workFile();
    if (!QFileInfo::exists(work))
        return false;
    const std::optional<int> yyyymm = monthOfCopy(work);
    if (!yyyymm)
        return false;
    const QString target = files.path(*yyyymm / 100, *yyyymm % 100);
    if (QFileInfo::exists(target))
        return false;
    DiskOps::replaceFile(work, target);
    return true;
}

} // namespace

QString MonthFiles::dataFolder() const
{
    return folder_.filePath(QStringLiteral("nikki"));
}

QString MonthFiles::path(int year, int month) const
{
    return folder_.filePath(QStringLiteral("nikki") + QDir::separator()
        + QString::asprintf("%04d%02d.mdb", year, month));
}

QString MonthFiles::workFile() const
{
    return folder_.filePath(QStringLiteral("ndb.mdb"));
}

QList<int> MonthFiles::months() const
{
    QList<int> months;
    const QStringList names
        = QDir(dataFolder()).entryList({ QStringLiteral("*.mdb") }, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (const std::optional<int> yyyymm = monthOfName(name))
            months.append(*yyyymm);
    }
    return months;
}

void MonthFiles::dbcheck(const QString &dbfile) const
{
    dbcheck(dbfile, nullptr);
}

void MonthFiles::dbcheck(
    const QString &dbfile, const std::function<void(MonthDatabase &)> &change) const
{
    const QString data = dataFolder();
    if (!QFileInfo::exists(data))
        DiskOps::makeFolder(data);
    const std::unique_lock<std::mutex> locked = lockMonth(dbfile);

    // A compaction interrupted between copying and replacing (by an older program, which
    // deleted the month file first) left the month's rows only in the work file.
    restoreWorkFile(*this);

    if (QFileInfo::exists(dbfile) && !isBlankMonth(dbfile)) {
        compact(dbfile, change);
        return;
    }
    // A new month file is built beside its place and renamed into it (over a blank one) when
    // complete, so a crash while it is made never leaves an empty month file.
    const QString fresh = freshFileOf(dbfile);
    DiskOps::removeFileQuietly(fresh);
    DiskOps::removeFileQuietly(journalOf(fresh));
    try {
        MonthDatabase::create(fresh, monthOfName(dbfile).value_or(0));
        if (change) {
            MonthDatabase month = MonthDatabase::open(fresh);
            SqliteTransaction transaction(month.database());
            change(month);
            transaction.commit();
        }
        DiskOps::syncFile(fresh);
    } catch (...) {
        DiskOps::removeFileQuietly(fresh);
        DiskOps::removeFileQuietly(journalOf(fresh));
        throw;
    }
    DiskOps::replaceFile(fresh, dbfile);
}

void MonthFiles::dbcompact(const QString &dbfile) const
{
    compact(dbfile, nullptr);
}

void MonthFiles::compact(
    const QString &dbfile, const std::function<void(MonthDatabase &)> &change) const
{
    const QString work = workFile();
    const QString programFolder = folder_.path();

    // Opening reads the header first: a file that is not a database fails here, before anything
    // is deleted, copied or renamed, and stays exactly as it was.
    std::optional<MonthDatabase> month = MonthDatabase::open(dbfile);
    if (month->database().userVersion() == 0) {
        // Files from before the month was recorded get it now, so their copy can be restored.
        if (const std::optional<int> yyyymm = monthOfName(dbfile))
            month->database().setUserVersion(*yyyymm);
    }

    // 1. A leftover work file: restored to its month when that month's file is missing, else a
    //    stale or partial copy, deleted.
    if (QFileInfo::exists(work) && !restoreWorkFile(*this)) {
        DiskOps::removeFile(work);
        DiskOps::removeFileQuietly(journalOf(work));
    }
    // 2. The program's folder becomes (and stays) the current directory.
    CurrentFolder::change(programFolder);
    // 3. The compacted copy, with the change, on disk before it replaces anything. Until then it
    //    is nobody's file: a crash leaves a copy that the next compaction deletes, so it needs no
    //    journal.
    try {
        month->database().vacuumInto(work);
        month.reset();
        if (change) {
            MonthDatabase copy = MonthDatabase::open(work);
            copy.database().execute("PRAGMA journal_mode = OFF");
            copy.database().execute("PRAGMA synchronous = OFF");
            try {
                change(copy);
            } catch (const LarkError &failure) {
                // The copy is ours alone; the user knows the month file.
                QString description = failure.description();
                description.replace(
                    QDir::toNativeSeparators(work), QDir::toNativeSeparators(dbfile));
                throw LarkError(failure.number(), description, failure.kind());
            }
        }
        DiskOps::syncFile(work);
    } catch (...) {
        month.reset();
        DiskOps::removeFileQuietly(work);
        DiskOps::removeFileQuietly(journalOf(work));
        throw;
    }
    // 4 and 5. One atomic rename puts the copy in the month file's place: at every moment one of
    //    the two complete files is the month file.
    DiskOps::replaceFile(work, dbfile);
}
