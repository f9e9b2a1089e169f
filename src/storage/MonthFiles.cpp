#include "storage/MonthFiles.h"

#include "storage/JetFile.h"

#include "platform/DiskOps.h"
#include "storage/MonthDatabase.h"
#include "storage/MonthFileName.h"
#include "storage/SqliteDatabase.h"
#include "storage/SqliteTransaction.h"
#include "util/LarkError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <system_error>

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

// The yyyymm of a month file's path, ".../200211.mdb" giving 200211.
std::optional<int> monthOfName(const QString &dbfile)
{
    return MonthFileName::parse(QFileInfo(dbfile).fileName());
}

// What a leftover work file holds.
struct WorkCopy {
    enum Kind {
        Partial, // being written when the program stopped, broken, or no copy of ours
        OfMonth, // a complete copy of the month yyyymm
        MonthUnknown, // complete, but neither its header nor its rows' keys name one month
    } kind
        = Partial;
    int yyyymm = 0;
};

// The one month all rows' keys ("2002/11/08") lie in; nothing when they disagree or there are
// no rows.
std::optional<int> monthOfKeys(MonthDatabase &copy)
{
    SqliteStatement months = copy.database().prepare(
        "SELECT DISTINCT substr(ymd, 1, 4) || substr(ymd, 6, 2), substr(ymd, 5, 1) FROM nikki");
    std::optional<int> found;
    while (months.step()) {
        bool ok = false;
        const int yyyymm = months.text(0).value_or(QString()).toInt(&ok);
        if (found || !ok || months.text(1) != QStringLiteral("/")
            || !MonthFileName::isMonthNumber(yyyymm))
            return std::nullopt;
        found = yyyymm;
    }
    return found;
}

// A copy that was being written still has its journal beside it.
WorkCopy inspectWorkCopy(const QString &workFile)
{
    if (QFileInfo::exists(journalOf(workFile)))
        return {};
    try {
        MonthDatabase copy = MonthDatabase::open(workFile, SqliteDatabase::Access::ReadOnly);
        SqliteStatement check = copy.database().prepare("PRAGMA quick_check");
        if (!check.step() || check.text(0) != QStringLiteral("ok"))
            return {};
        SqliteStatement table = copy.database().prepare(
            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'nikki'");
        if (!table.step())
            return {};
        const int yyyymm = copy.database().userVersion();
        if (MonthFileName::isMonthNumber(yyyymm))
            return { WorkCopy::OfMonth, yyyymm };
        // Made before the month was recorded in the file: its rows tell.
        if (const std::optional<int> keys = monthOfKeys(copy))
            return { WorkCopy::OfMonth, *keys };
        return { WorkCopy::MonthUnknown };
    } catch (const LarkError &) {
        return {};
    }
}

// True when a month file holds no table at all, as one left empty (0 bytes) by a sync tool or a
// full disk does: nothing was ever stored in it, so it may be made afresh.
bool isBlankMonth(MonthDatabase &month)
{
    try {
        return month.isBlank();
    } catch (const LarkError &) {
        return false; // a file that cannot be read is left to the compaction to report
    }
}

bool isBlankMonth(const QString &dbfile)
{
    try {
        MonthDatabase month = MonthDatabase::open(dbfile);
        return isBlankMonth(month);
    } catch (const LarkError &) {
        return false;
    }
}

// True when the month file named by dbfile holds nothing: it is missing (a dangling link
// counts as missing), or blank.
bool isMissingOrBlank(const QString &dbfile)
{
    return !QFileInfo::exists(dbfile) || isBlankMonth(dbfile);
}

// The file a month file's name stands for: the target of a symbolic link, so that a save
// writes through the link (the link stays), else the name itself.
QString realFileOf(const QString &dbfile)
{
    const QFileInfo info(dbfile);
    if (!info.isSymLink())
        return dbfile;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// The work copy of a month file: "ndb.mdb" beside the file itself, on its own file system, so
// that the rename that ends the compaction is atomic wherever the month file lives.
QString workFileBeside(const QString &realFile)
{
    // In the system's separators, as the month files' own paths are (messages show it).
    return QDir::toNativeSeparators(
        QFileInfo(realFile).absoluteDir().filePath(QStringLiteral("ndb.mdb")));
}

// The file that replaces a month file takes its access rights, so a private diary stays
// private; a new one keeps the owner-only rights it was made with.
void keepMode(const QString &monthFile, const QString &replacement)
{
    if (QFileInfo::exists(monthFile))
        QFile::setPermissions(replacement, QFile::permissions(monthFile));
}

// A free name beside work for a copy that is kept aside: "ndb-month-unknown.mdb", then
// "ndb-month-unknown-2.mdb" and so on.
QString asideNameOf(const QString &work)
{
    const QDir folder = QFileInfo(work).absoluteDir();
    QString aside = folder.filePath(QStringLiteral("ndb-month-unknown.mdb"));
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = folder.filePath(QStringLiteral("ndb-month-unknown-%1.mdb").arg(n));
    return aside;
}

// Deals with a leftover work file, so that its name is free and nothing in it is lost: a
// complete copy whose month file is missing (or blank) goes back in its month's place; a copy of
// an intact month, or a partial one, is deleted; a complete copy whose month cannot be told is
// kept aside under a name that says so.
void settleWorkFile(const MonthFiles &files, const QString &work)
{
    if (!QFileInfo::exists(work))
        return;
    // The Windows edition's work file is a Jet database, which start-up converts when it can;
    // one it could not read may be a month's only copy, so it moves aside and is never deleted.
    if (JetFile::versionOf(work) != JetVersion::None) {
        QString aside = work + QStringLiteral(".jet");
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = work + QStringLiteral(".jet%1").arg(n);
        DiskOps::replaceFile(work, aside);
        return;
    }
    const WorkCopy copy = inspectWorkCopy(work);
    switch (copy.kind) {
    case WorkCopy::OfMonth: {
        const QString target = realFileOf(files.path(copy.yyyymm / 100, copy.yyyymm % 100));
        if (isMissingOrBlank(target)) {
            DiskOps::replaceFile(work, target);
            return;
        }
        break;
    }
    case WorkCopy::MonthUnknown:
        DiskOps::replaceFile(work, asideNameOf(work));
        return;
    case WorkCopy::Partial:
        break;
    }
    DiskOps::removeFile(work);
    DiskOps::removeFileQuietly(journalOf(work));
}

} // namespace

QString MonthFiles::dataFolder() const
{
    return folder_.filePath(QStringLiteral("nikki"));
}

QString MonthFiles::path(int year, int month) const
{
    return folder_.filePath(
        QStringLiteral("nikki") + QDir::separator() + MonthFileName::fileName(year, month));
}

QString MonthFiles::workFile() const
{
    return workFileBeside(path(2000, 1));
}

QString MonthFiles::earlierWorkFile() const
{
    return folder_.filePath(QStringLiteral("ndb.mdb"));
}

QString MonthFiles::realPath(const QString &dbfile)
{
    return realFileOf(dbfile);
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

void MonthFiles::refuseDanglingLink(const QString &dbfile)
{
    const QFileInfo info(dbfile);
    if (info.isSymLink() && !info.exists()) {
        const std::error_code missing = std::make_error_code(std::errc::no_such_file_or_directory);
        throw LarkError(missing.value(),
            QStringLiteral("リンク先がありません: %1 -> %2")
                .arg(QDir::toNativeSeparators(dbfile),
                    QDir::toNativeSeparators(info.symLinkTarget())),
            failureKindOf(missing));
    }
}

MonthFiles::Checked MonthFiles::dbcheck(const QString &dbfile) const
{
    return dbcheck(dbfile, nullptr);
}

MonthFiles::Checked MonthFiles::dbcheck(
    const QString &dbfile, const std::function<void(MonthDatabase &)> &change) const
{
    const QString data = dataFolder();
    if (!QFileInfo::exists(data))
        DiskOps::makeFolder(data);
    const std::unique_lock<std::mutex> locked = lockMonth(dbfile);
    refuseDanglingLink(dbfile);

    // A compaction interrupted between copying and replacing (by an older program, which
    // deleted the month file first and made its copy in the program's folder) left the month's
    // rows only in the work file.
    settleWorkFile(*this, earlierWorkFile());
    settleWorkFile(*this, workFile());

    const QString real = realFileOf(dbfile);
    if (QFileInfo::exists(real)) {
        // Opening reads the header first: a file that is not a database fails here, before
        // anything is deleted, copied or renamed, and stays exactly as it was.
        std::optional<MonthDatabase> month = MonthDatabase::open(real);
        if (!isBlankMonth(*month)) {
            compact(dbfile, std::move(month), change);
            return Checked::Compacted;
        }
    }
    // A new month file is built beside its place and renamed into it (over a blank one) when
    // complete, so a crash while it is made never leaves an empty month file.
    const QString fresh = freshFileOf(real);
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
        keepMode(real, fresh);
        DiskOps::syncFile(fresh);
    } catch (...) {
        DiskOps::removeFileQuietly(fresh);
        DiskOps::removeFileQuietly(journalOf(fresh));
        throw;
    }
    DiskOps::replaceFile(fresh, real);
    return Checked::Made;
}

void MonthFiles::dbcompact(const QString &dbfile) const
{
    // Opening reads the header first: a file that is not a database fails here, before anything
    // is deleted, copied or renamed, and stays exactly as it was.
    compact(dbfile, MonthDatabase::open(realFileOf(dbfile)), nullptr);
}

void MonthFiles::compact(const QString &dbfile, std::optional<MonthDatabase> month,
    const std::function<void(MonthDatabase &)> &change) const
{
    const QString real = realFileOf(dbfile);
    const QString work = workFileBeside(real);

    if (month->database().userVersion() == 0) {
        // Files from before the month was recorded get it now, so their copy can be restored.
        if (const std::optional<int> yyyymm = monthOfName(dbfile))
            month->database().setUserVersion(*yyyymm);
    }

    // 1. A leftover work file: restored to its month when that month's file is missing, kept
    //    aside when its month cannot be told, else a stale or partial copy, deleted.
    settleWorkFile(*this, work);
    // 2. The compacted copy, with the change, on disk before it replaces anything. Until then it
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
        keepMode(real, work);
        DiskOps::syncFile(work);
    } catch (...) {
        month.reset();
        DiskOps::removeFileQuietly(work);
        DiskOps::removeFileQuietly(journalOf(work));
        throw;
    }
    // 3. One atomic rename puts the copy in the month file's place: at every moment one of
    //    the two complete files is the month file.
    DiskOps::replaceFile(work, real);
}
