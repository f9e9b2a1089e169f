#include "storage/SqliteFailure.h"

#include <QDir>

#include <sqlite3.h>

QString describeFailure(const QString &message, const QString &path)
{
    if (path.isEmpty())
        return message;
    return message + QStringLiteral(": ") + QDir::toNativeSeparators(path);
}

QString fileOf(sqlite3 *db)
{
    const char *name = db ? sqlite3_db_filename(db, "main") : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}
