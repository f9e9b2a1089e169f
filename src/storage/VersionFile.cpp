#include "storage/VersionFile.h"

#include "platform/DiskOps.h"
#include "storage/DayVersions.h"
#include "storage/RowCopy.h"
#include "storage/SqliteTransaction.h"
#include "util/LarkError.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A versions file laid out other than ours (triggers, views, other tables, found beside the
// month) is made afresh from its rows before anything is written into it: what it carries
// besides them never runs on our writes.
void rebuildIfForeign(const QString &path)
{
    SqliteDatabase model = SqliteDatabase::inMemory();
    DayVersions::ensureTable(model);
    DayVersions::ensureIndex(model);
    {
        SqliteDatabase existing = SqliteDatabase::openExisting(path);
        if (RowCopy::sameLayout(existing, model))
            return;
    }
    const QString fresh = path + QStringLiteral(".rebuild");
    DiskOps::removeFileQuietly(fresh);
    try {
        {
            SqliteDatabase existing
                = SqliteDatabase::openExisting(path, SqliteDatabase::Access::ReadOnly);
            SqliteDatabase made = SqliteDatabase::create(fresh);
            SqliteTransaction transaction(made);
            DayVersions::ensureTable(made);
            DayVersions::ensureIndex(made);
            RowCopy::copyVersions(existing, made);
            transaction.commit();
        }
        DiskOps::syncFile(fresh);
        DiskOps::replaceFile(fresh, path);
    } catch (...) {
        DiskOps::removeFileQuietly(fresh);
        throw;
    }
}

} // namespace

namespace VersionFile {

QString of(const QString &dbfile)
{
    const QFileInfo month(dbfile);
    return month.dir().filePath(month.completeBaseName() + QStringLiteral(".versions.db"));
}

std::optional<SqliteDatabase> openIfThere(const QString &dbfile)
{
    const QString path = of(dbfile);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    // Writable, so that the journal of a move cut short is rolled back rather than refused.
    return SqliteDatabase::openExisting(path);
}

void moveOutWhenFull(SqliteDatabase &month, const QString &dbfile)
{
    if (!DayVersions::hasTable(month))
        return;
    {
        SqliteStatement count = month.prepare("SELECT count(*) FROM versions");
        if (!count.step() || count.integer(0) < MoveOutAt)
            return;
    } // finished before the table is dropped
    const QString path = of(dbfile);
    try {
        if (QFileInfo::exists(path))
            rebuildIfForeign(path);
        SqliteDatabase versions = QFileInfo::exists(path) ? SqliteDatabase::openExisting(path)
                                                          : SqliteDatabase::create(path);
        const SqliteDatabase::Source source(versions, month.fileName());
        SqliteTransaction transaction(versions);
        DayVersions::ensureTable(versions);
        DayVersions::ensureIndex(versions);
        for (const QString &key : DayVersions::copyMissing(versions))
            DayVersions::thin(versions, key);
        transaction.commit();
    } catch (const LarkError &) {
        // A versions file that cannot be written (damaged, on a full disk) must not stop the
        // diary from saving: the versions stay in the month file, kept as safely as before.
        return;
    }
    month.execute("DROP TABLE versions");
}

} // namespace VersionFile
