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

FailureKind failureKindOfSqlite(int code, int systemErrno)
{
    switch (code & 0xFF) {
    case SQLITE_FULL:
        return FailureKind::DiskFull;
    case SQLITE_READONLY:
        return FailureKind::ReadOnly;
    case SQLITE_NOTADB:
        return FailureKind::NotADatabase;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FailureKind::Locked;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return FailureKind::AccessDenied;
    default:
        // "unable to open" and I/O errors say why only through the system's error.
        return failureKindOf(std::error_code(systemErrno, std::system_category()));
    }
}

LarkError failureOf(sqlite3 *db, int code)
{
    return LarkError(code, describeFailure(QString::fromUtf8(sqlite3_errmsg(db)), fileOf(db)),
        failureKindOfSqlite(code, sqlite3_system_errno(db)));
}

SqliteFailureKind sqliteFailureKindOf(const LarkError &failure)
{
    const int code = failure.number() & 0xFF;
    // The engine's own words for the two, as they read when the number was lost on the way.
    const bool damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT
        || failure.description().contains(QLatin1String("file is not a database"))
        || failure.description().contains(QLatin1String("malformed"));
    return damaged ? SqliteFailureKind::Damaged : SqliteFailureKind::Other;
}

LarkError damagedFileFailure(const QString &description)
{
    return LarkError(SQLITE_CORRUPT, description);
}
