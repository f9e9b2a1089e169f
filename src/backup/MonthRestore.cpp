#include "backup/MonthRestore.h"

#include "backup/BackupContents.h"
#include "backup/MonthImage.h"
#include "platform/DiskOps.h"
#include "platform/FolderListing.h"
#include "storage/DayVersions.h"
#include "storage/MonthDatabase.h"
#include "storage/MonthFileName.h"
#include "storage/MonthFiles.h"
#include "storage/RowCopy.h"
#include "storage/SqliteFailure.h"
#include "storage/SqliteTransaction.h"
#include "storage/VersionFile.h"
#include "util/LarkError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

bool readable(const QString &dbfile)
{
    try {
        MonthDatabase month = MonthDatabase::open(dbfile, SqliteDatabase::Access::ReadOnly);
        return MonthImage::check(month.database());
    } catch (const LarkError &) {
        return false;
    }
}

QStringList textsOf(const QList<DayVersion> &versions)
{
    QStringList texts;
    for (const DayVersion &version : versions)
        texts.append(version.text);
    return texts;
}

// The day's versions in the month being restored, wherever they are kept.
QList<DayVersion> versionsOf(MonthDatabase &target, SqliteDatabase *movedOut, const QString &key)
{
    return DayVersions::combined(DayVersions::list(target.database(), key),
        movedOut ? DayVersions::list(*movedOut, key) : QList<DayVersion>());
}

// Of a day whose texts differ: true when the backup's text is the newer. A text that is among
// the other side's versions is the one that was replaced, whatever the clocks say; otherwise
// the later save wins.
bool backupIsNewer(const QList<DayVersion> &targetVersions, const QDateTime &targetTime,
    MonthDatabase &backup, const QDateTime &backupTime, const QString &key, const QString &current,
    const QString &text)
{
    const QList<DayVersion> backupVersions = DayVersions::list(backup.database(), key);
    if (textsOf(targetVersions).contains(text))
        return false;
    if (textsOf(backupVersions).contains(current))
        return true;
    const QDateTime targetAt = targetVersions.isEmpty() ? targetTime : targetVersions.first().saved;
    const QDateTime backupAt = backupVersions.isEmpty() ? backupTime : backupVersions.first().saved;
    return backupAt > targetAt;
}

// The merged month is written into target, a copy of the current month file; movedOut is the
// month's versions file, when there is one.
void merge(MonthDatabase &target, SqliteDatabase *movedOut, const QDateTime &targetTime,
    MonthDatabase &backup, const MonthRestore::DayTime &backupTime, const QDateTime &now,
    MonthRestore::Outcome &outcome)
{
    struct Decision {
        QString key;
        QString winner;
        QString loser;
        bool fromBackup;
    };
    QList<Decision> decisions;
    SqliteStatement rows = backup.database().prepare("SELECT ymd, bunsho FROM nikki ORDER BY ymd");
    while (rows.step()) {
        const QString key = rows.text(0).value_or(QString());
        const QString text = rows.text(1).value_or(QString());
        if (text.isEmpty())
            continue;
        const std::optional<MonthDatabase::FoundRow> current = target.find(key);
        if (!current || current->text.isEmpty()) {
            // A day the user emptied: the emptying is a text like any other, and the newer wins.
            const QList<DayVersion> versions = versionsOf(target, movedOut, key);
            const bool emptied = std::any_of(versions.begin(), versions.end(),
                [](const DayVersion &version) { return version.deletedDay; });
            if (emptied
                && !backupIsNewer(
                    versions, targetTime, backup, backupTime(key), key, QString(), text)) {
                decisions.append(Decision { key, QString(), text, false });
                continue;
            }
            if (current)
                target.change(key, text);
            else
                target.add(key, text);
            ++outcome.added;
            outcome.changed = true;
            continue;
        }
        if (current->text == text)
            continue;
        const bool fromBackup = backupIsNewer(versionsOf(target, movedOut, key), targetTime, backup,
            backupTime(key), key, current->text, text);
        decisions.append(fromBackup ? Decision { key, text, current->text, true }
                                    : Decision { key, current->text, text, false });
    }

    // The backup's earlier versions come along, each once.
    DayVersions::ensureTable(target.database());
    QSet<QString> touched;
    for (const auto &[key, version] : DayVersions::all(backup.database())) {
        const QList<DayVersion> present = versionsOf(target, movedOut, key);
        const bool known = std::any_of(present.begin(), present.end(), [&](const DayVersion &v) {
            return v.saved == version.saved && v.text == version.text;
        });
        if (!known) {
            DayVersions::add(target.database(), key, version);
            touched.insert(key);
            outcome.changed = true;
        }
    }
    // The losing text of each day becomes a version, unless it already is one.
    for (const Decision &decision : decisions) {
        if (decision.fromBackup) {
            target.change(decision.key, decision.winner);
            ++outcome.replaced;
            outcome.changed = true;
        } else {
            ++outcome.kept;
        }
        if (!textsOf(versionsOf(target, movedOut, decision.key)).contains(decision.loser)) {
            DayVersions::add(
                target.database(), decision.key, DayVersion { 0, now, decision.loser, false });
            outcome.changed = true;
        }
        touched.insert(decision.key);
    }
    for (const QString &key : touched)
        DayVersions::thin(target.database(), key);
}

// Without merging the month becomes the backup's: the current texts it replaces or removes
// become versions, so that the restore can be undone day by day.
void keepReplacedTexts(MonthDatabase &current, MonthDatabase &restored, const QDateTime &now)
{
    SqliteStatement rows = current.database().prepare("SELECT ymd, bunsho FROM nikki");
    while (rows.step()) {
        const QString key = rows.text(0).value_or(QString());
        const QString text = rows.text(1).value_or(QString());
        const std::optional<MonthDatabase::FoundRow> row = restored.find(key);
        const QString restoredText = row ? row->text : QString();
        if (restoredText != text)
            DayVersions::keep(restored.database(), key, text, now, restoredText.isEmpty());
    }
}

// The versions of the current month file that the restored one lacks (same day, moment and
// text): a month file holds only the few not yet moved out.
void copyMissingVersions(SqliteDatabase &current, SqliteDatabase &restored)
{
    for (const auto &[key, version] : DayVersions::all(current)) {
        const QList<DayVersion> present = DayVersions::list(restored, key);
        const bool known = std::any_of(present.begin(), present.end(), [&](const DayVersion &v) {
            return v.saved == version.saved && v.text == version.text;
        });
        if (!known)
            DayVersions::add(restored, key, version);
    }
}

// A month file is nobody's until it is renamed in: no journal needed.
void writeWithoutJournal(MonthDatabase &month)
{
    month.database().execute("PRAGMA journal_mode = OFF");
    month.database().execute("PRAGMA synchronous = OFF");
}

QString asideName(const QString &dbfile, const QDateTime &now)
{
    const QString base
        = dbfile + QLatin1Char('.') + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

// A month that is no file at all (a folder, a link to nothing) cannot be copied aside: it is
// moved aside whole under the same kind of name, so the month file can be made in its place.
// Returns where it went; "" when the month is a file or missing.
QString moveAsideIfNoFile(const QString &name, const QDateTime &now)
{
    const QFileInfo info(name);
    if (!info.isDir() && !(info.isSymLink() && !info.exists()))
        return QString();
    const QString aside = asideName(name, now);
    DiskOps::replaceFile(name, aside);
    return aside;
}

// Restores or merges a month; with onlyWhenChanged a merge that changes nothing leaves the
// month file alone.
MonthRestore::Outcome restoreMonth(const MonthFiles &files, int yyyymm, const QString &copy,
    const MonthRestore::DayTime &backupModified, bool mergeDays, const QDateTime &now,
    bool onlyWhenChanged)
{
    using MonthRestore::Outcome;
    Outcome outcome;
    if (!QFileInfo::exists(files.dataFolder()))
        DiskOps::makeFolder(files.dataFolder());
    const QString name = files.path(yyyymm / 100, yyyymm % 100);
    const std::unique_lock<std::mutex> locked = files.lockMonth(name);
    const QString movedAside = moveAsideIfNoFile(name, now);
    // A month file that is a link is restored through it: the link stays.
    const QString dbfile = MonthFiles::realPath(name);

    const QString fresh = dbfile + QStringLiteral(".restore");
    const QString freshJournal = fresh + QStringLiteral("-journal");
    DiskOps::removeFileQuietly(fresh);
    DiskOps::removeFileQuietly(freshJournal);
    const bool exists = QFileInfo::exists(dbfile);
    try {
        MonthDatabase backup = MonthDatabase::open(copy, SqliteDatabase::Access::ReadOnly);
        // Versions go into the new month file with its days, so they land with it; the month's
        // next save moves them out.
        std::optional<SqliteDatabase> movedOut;
        try {
            movedOut = VersionFile::openIfThere(name);
        } catch (const LarkError &) {
            // A versions file that cannot be read keeps no month from coming back.
        }
        // The new month file is of our own making; only rows come into it, from either copy.
        // Closed before it is flushed and renamed in.
        MonthDatabase::create(fresh, yyyymm);
        bool unchanged = false;
        {
            MonthDatabase target = MonthDatabase::open(fresh);
            writeWithoutJournal(target);
            DayVersions::ensureTable(target.database());
            const bool current = exists && readable(dbfile);
            SqliteTransaction transaction(target.database());
            if (mergeDays && current) {
                const QDateTime currentTime = QFileInfo(dbfile).lastModified();
                MonthDatabase month = MonthDatabase::open(dbfile, SqliteDatabase::Access::ReadOnly);
                RowCopy::copyDays(month.database(), target, now);
                RowCopy::copyVersions(month.database(), target.database());
                merge(target, movedOut ? &*movedOut : nullptr, currentTime, backup, backupModified,
                    now, outcome);
                unchanged = onlyWhenChanged && !outcome.changed;
            } else {
                outcome.changed = true;
                // Brought in whole: every day of it is new to the diary.
                if (onlyWhenChanged)
                    outcome.added = MonthImage::entryCount(backup.database());
                RowCopy::copyDays(backup.database(), target, now);
                RowCopy::copyVersions(backup.database(), target.database());
                if (current) {
                    // The current month's versions stay, and the texts the backup's replace join
                    // them.
                    MonthDatabase month
                        = MonthDatabase::open(dbfile, SqliteDatabase::Access::ReadOnly);
                    copyMissingVersions(month.database(), target.database());
                    keepReplacedTexts(month, target, now);
                }
            }
            if (!unchanged) {
                transaction.commit();
                if (!MonthImage::check(target.database()))
                    throw damagedFileFailure(
                        QStringLiteral("復元した月ファイルが正しく書けていません: ") + fresh);
            }
        }
        if (unchanged) {
            DiskOps::removeFileQuietly(fresh);
            DiskOps::removeFileQuietly(freshJournal);
            if (!movedAside.isEmpty())
                DiskOps::replaceFile(movedAside, name);
            return outcome;
        }
        QFile::setPermissions(fresh,
            exists ? QFile::permissions(dbfile) : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        DiskOps::syncFile(fresh);

        if (exists) {
            outcome.keptAside = asideName(dbfile, now);
            if (!QFile::copy(dbfile, outcome.keptAside)) {
                throw LarkError(int(QFileDevice::CopyError),
                    QStringLiteral("コピーできません: ")
                        + QDir::toNativeSeparators(outcome.keptAside));
            }
            DiskOps::syncFile(outcome.keptAside);
        }
        DiskOps::replaceFile(fresh, dbfile);
    } catch (const LarkError &error) {
        DiskOps::removeFileQuietly(fresh);
        DiskOps::removeFileQuietly(freshJournal);
        if (!movedAside.isEmpty())
            DiskOps::replaceFile(movedAside, name);
        // The month file named first: the engine's message may name only a file of its own.
        throw LarkError(error.number(),
            QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(dbfile), error.description()),
            error.kind());
    } catch (...) {
        DiskOps::removeFileQuietly(fresh);
        DiskOps::removeFileQuietly(freshJournal);
        if (!movedAside.isEmpty())
            DiskOps::replaceFile(movedAside, name);
        throw;
    }
    if (!movedAside.isEmpty())
        outcome.keptAside = movedAside;
    return outcome;
}

} // namespace

namespace MonthRestore {

Outcome restore(const MonthFiles &files, int yyyymm, const QString &copy,
    const QDateTime &backupModified, bool mergeDays, const QDateTime &now)
{
    return restoreMonth(
        files, yyyymm, copy, [&](const QString &) { return backupModified; }, mergeDays, now,
        false);
}

Outcome mergeIn(const MonthFiles &files, int yyyymm, const QByteArray &image,
    const DayTime &savedAt, const QDateTime &now)
{
    // The rows go through a private file of their own, in a folder that a killed run leaves for
    // the next start to remove, as the restore's copies do.
    QTemporaryDir folder(files.programFolder().filePath(QStringLiteral(".restore-XXXXXX")));
    if (!folder.isValid())
        throw LarkError(0, folder.errorString());
    const QString copy = folder.filePath(MonthFileName::fileName(yyyymm));
    QFile file(copy);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(image) != image.size() || !file.flush())
        throw LarkError(int(file.error()), file.errorString() + QStringLiteral(": ") + copy);
    file.close();
    return restoreMonth(files, yyyymm, copy, savedAt, true, now, true);
}

Changes changesOf(const MonthFiles &files, int yyyymm, const QString &copy)
{
    Changes changes;
    QMap<QString, QString> now;
    const QString dbfile = files.path(yyyymm / 100, yyyymm % 100);
    if (QFileInfo::exists(dbfile) && readable(dbfile)) {
        MonthDatabase current = MonthDatabase::open(dbfile, SqliteDatabase::Access::ReadOnly);
        SqliteStatement rows = current.database().prepare("SELECT ymd, bunsho FROM nikki");
        while (rows.step())
            now.insert(rows.text(0).value_or(QString()), rows.text(1).value_or(QString()));
    }
    MonthDatabase backup = MonthDatabase::open(copy, SqliteDatabase::Access::ReadOnly);
    SqliteStatement rows = backup.database().prepare("SELECT ymd, bunsho FROM nikki");
    QSet<QString> inBackup;
    while (rows.step()) {
        const QString key = rows.text(0).value_or(QString());
        const QString text = rows.text(1).value_or(QString());
        inBackup.insert(key);
        const QString current = now.value(key);
        if (current == text)
            continue;
        if (current.isEmpty())
            ++changes.added;
        else if (text.isEmpty())
            ++changes.removed;
        else
            ++changes.replaced;
    }
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (!inBackup.contains(it.key()) && !it.value().isEmpty())
            ++changes.removed;
    }
    return changes;
}

void removeLeftovers(const MonthFiles &files)
{
    static const QRegularExpression workName(QStringLiteral("^\\d{6}\\.mdb\\.restore(-journal)?$"));
    const QString dataFolder = files.dataFolder();
    QStringList folders;
    // One listing of the data folder: the work files left there, and the month files that are
    // links, which are restored beside their targets. The listing tells a plain file from a
    // link, so a plain month costs no look of its own.
    FolderListing listing(QFile::encodeName(dataFolder).toStdString());
    while (const std::optional<FolderListing::Entry> entry = listing.next()) {
        if (entry->kind == FolderListing::Kind::Folder)
            continue;
        const QString name = QFile::decodeName(entry->name);
        const QString path = QDir(dataFolder).filePath(name);
        if (name.contains(QLatin1String(".restore")) && workName.match(name).hasMatch()) {
            DiskOps::removeFileQuietly(path);
        } else if (entry->kind == FolderListing::Kind::Other && MonthFileName::isMonth(name)
            && QFileInfo(path).isSymLink()) {
            const QString folder = QFileInfo(MonthFiles::realPath(path)).absolutePath();
            if (folder != dataFolder && !folders.contains(folder))
                folders.append(folder);
        }
    }
    // The copies of a backup's months that a restore killed on the way left.
    const QDir data(files.programFolder().path());
    for (const QString &name : data.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (BackupContents::isCopiesFolderName(name))
            QDir(data.filePath(name)).removeRecursively();
    }
    for (const QString &folder : std::as_const(folders)) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
            if (workName.match(name).hasMatch())
                DiskOps::removeFileQuietly(dir.filePath(name));
        }
    }
}

} // namespace MonthRestore
