#include "storage/SqliteTransaction.h"

#include "storage/SqliteDatabase.h"
#include "util/LarkError.h"

SqliteTransaction::SqliteTransaction(SqliteDatabase &db)
    : db_(db)
{
    db_.execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction()
{
    if (!open_)
        return;
    try {
        db_.execute("ROLLBACK");
    } catch (const LarkError &) {
        // SQLite has already rolled back after the error that brought us here.
    }
}

void SqliteTransaction::commit()
{
    db_.execute("COMMIT");
    open_ = false;
}
