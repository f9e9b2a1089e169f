#include "storage/SqliteStatement.h"

#include "storage/SqliteFailure.h"

#include <sqlite3.h>

#include <utility>

SqliteStatement::SqliteStatement(sqlite3 *db, const char *sql)
{
    const int code = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw failureOf(db, code);
    }
}

SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr))
{
}

SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(stmt_);
}

void SqliteStatement::fail(int code) const
{
    throw failureOf(sqlite3_db_handle(stmt_), code);
}

void SqliteStatement::bind(int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // constData() of an empty array is "" and not a null pointer, so the value is '' not NULL.
    const int code = sqlite3_bind_text64(
        stmt_, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code != SQLITE_OK)
        fail(code);
}

void SqliteStatement::bindNull(int index)
{
    const int code = sqlite3_bind_null(stmt_, index);
    if (code != SQLITE_OK)
        fail(code);
}

void SqliteStatement::bind(int index, qint64 number)
{
    const int code = sqlite3_bind_int64(stmt_, index, number);
    if (code != SQLITE_OK)
        fail(code);
}

bool SqliteStatement::step()
{
    const int code = sqlite3_step(stmt_);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    fail(code);
}

void SqliteStatement::run()
{
    while (step()) { }
}

void SqliteStatement::reset()
{
    // A failure of the last step was already reported by step().
    sqlite3_reset(stmt_);
}

std::optional<QString> SqliteStatement::text(int column) const
{
    if (sqlite3_column_type(stmt_, column) == SQLITE_NULL)
        return std::nullopt;
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
    if (!data) {
        // A value that is there but comes back as no pointer could not be fetched.
        if (sqlite3_errcode(sqlite3_db_handle(stmt_)) == SQLITE_NOMEM)
            fail(SQLITE_NOMEM);
        return QStringLiteral("");
    }
    return QString::fromUtf8(data, sqlite3_column_bytes(stmt_, column));
}

QByteArray SqliteStatement::bytes(int column) const
{
    const void *data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    if (!data && size > 0 && sqlite3_errcode(sqlite3_db_handle(stmt_)) == SQLITE_NOMEM)
        fail(SQLITE_NOMEM);
    return data ? QByteArray(static_cast<const char *>(data), size) : QByteArray();
}

int SqliteStatement::byteLength(int column) const
{
    return sqlite3_column_bytes(stmt_, column);
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}
