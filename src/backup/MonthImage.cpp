#include "backup/MonthImage.h"

#include "storage/SqliteDatabase.h"
#include "util/LarkError.h"

namespace MonthImage {

bool check(const QByteArray &image)
{
    try {
        SqliteDatabase db = SqliteDatabase::fromImage(image);
        SqliteStatement quick = db.prepare("PRAGMA quick_check");
        if (!quick.step() || quick.text(0) != QStringLiteral("ok"))
            return false;
        SqliteStatement table
            = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'nikki'");
        return table.step();
    } catch (const LarkError &) {
        return false;
    }
}

int entryCount(const QByteArray &image)
{
    SqliteDatabase db = SqliteDatabase::fromImage(image);
    SqliteStatement count = db.prepare("SELECT count(*) FROM nikki WHERE bunsho <> ''");
    return count.step() ? int(count.integer(0)) : 0;
}

} // namespace MonthImage
