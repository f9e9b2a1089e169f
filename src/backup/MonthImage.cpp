#include "backup/MonthImage.h"

#include "storage/SqliteDatabase.h"
#include "util/LarkError.h"

namespace MonthImage {

bool check(SqliteDatabase &db)
{
    try {
        // integrity_check, not quick_check: an index that disagrees with its table passes the
        // quick one and would hide days.
        SqliteStatement integrity = db.prepare("PRAGMA integrity_check(1)");
        if (!integrity.step() || integrity.text(0) != QStringLiteral("ok"))
            return false;
        SqliteStatement table
            = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'nikki'");
        return table.step();
    } catch (const LarkError &) {
        return false;
    }
}

bool check(const QByteArray &image)
{
    try {
        SqliteDatabase db = SqliteDatabase::fromImage(image);
        return check(db);
    } catch (const LarkError &) {
        return false;
    }
}

bool checkFile(const QString &path)
{
    try {
        if (!SqliteDatabase::hasDatabaseHeader(path))
            return false;
        SqliteDatabase db = SqliteDatabase::openExisting(path, SqliteDatabase::Access::ReadOnly);
        return check(db);
    } catch (const LarkError &) {
        return false;
    }
}

int entryCount(SqliteDatabase &db)
{
    SqliteStatement count = db.prepare("SELECT count(*) FROM nikki WHERE bunsho <> ''");
    return count.step() ? int(count.integer(0)) : 0;
}

} // namespace MonthImage
