#include "storage/SqliteValueSizes.h"

#include "storage/SqliteFailure.h"
#include "util/LarkError.h"

#include <QString>

#include <sqlite3.h>

SqliteValueSizes::SqliteValueSizes(sqlite3 *db, const char *table, const char *column)
    : db_(db)
    , table_(table)
    , column_(column)
{
}

SqliteValueSizes::~SqliteValueSizes()
{
    sqlite3_blob_close(blob_);
}

std::optional<qint64> SqliteValueSizes::bytesOf(qint64 rowid)
{
    // A blob handle reads only the row's header until asked for the value's bytes.
    const int code = blob_ ? sqlite3_blob_reopen(blob_, rowid)
                           : sqlite3_blob_open(db_, "main", table_, column_, rowid, 0, &blob_);
    if (code == SQLITE_OK)
        return sqlite3_blob_bytes(blob_);
    // A handle that failed to move cannot be moved again; the next row opens a new one.
    sqlite3_blob_close(blob_);
    blob_ = nullptr;
    // SQLITE_ERROR: a row without a text or blob value, or no such row. Anything else is a file
    // that cannot be read.
    if (code == SQLITE_ERROR)
        return std::nullopt;
    throw LarkError(code, describeFailure(QString::fromUtf8(sqlite3_errmsg(db_)), fileOf(db_)),
        failureKindOfSqlite(code, sqlite3_system_errno(db_)));
}
