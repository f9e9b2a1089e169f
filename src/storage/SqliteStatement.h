#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQL statement, finalized when it goes. Outside text only ever enters through
// bind(), never into the SQL itself. Must not outlive the database it was prepared on.
class SqliteStatement {
public:
    // Throws LarkError with the engine's code and message.
    SqliteStatement(sqlite3 *db, const char *sql);
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;
    ~SqliteStatement();

    // Binds text to parameter ?index (from 1); "" stays an empty text, never NULL.
    void bind(int index, const QString &text);
    void bind(int index, qint64 number);
    // Binds NULL, for a value that was missing where it came from (an imported file's row).
    void bindNull(int index);

    // Runs the statement to its next row: true when there is one, false when it is done.
    bool step();
    // Runs a statement that returns no rows (or whose rows do not matter) to its end.
    void run();
    // Makes a statement that has run ready to be bound and run again.
    void reset();

    // The column of the current row as text: nothing for NULL. Throws when it cannot be read.
    std::optional<QString> text(int column) const;
    // The column's bytes as stored (a blob, or a text's UTF-8): empty for NULL.
    QByteArray bytes(int column) const;
    // The column's length in bytes, without converting it; 0 for NULL.
    int byteLength(int column) const;
    qint64 integer(int column) const;

private:
    [[noreturn]] void fail(int code) const;

    sqlite3_stmt *stmt_ = nullptr;
};
