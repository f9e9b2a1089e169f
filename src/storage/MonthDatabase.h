#pragma once

#include "storage/SqliteDatabase.h"
#include "storage/SqliteStatement.h"

#include <QString>

#include <optional>
#include <utility>

// One month file's table "nikki": ymd (the day's key text, unique through the index NewIndex)
// and bunsho (the entry's text). Keys and texts are always bound, never pasted into SQL.
// Errors are LarkError with SQLite's code and message.
class MonthDatabase {
public:
    // A row found by its key. textRead is false when the row is there but its text could not be
    // fetched; a NULL text reads as "".
    struct FoundRow {
        bool textRead = true;
        QString text;
        QString error; // why the text could not be read
    };

    // Opens an existing month file; nothing is created. lockWaitMs as SqliteDatabase's.
    static MonthDatabase open(const QString &path,
        SqliteDatabase::Access access = SqliteDatabase::Access::ReadWrite,
        int lockWaitMs = SqliteDatabase::LockWaitMs);
    // Creates the month file with the empty table and its index, recording yyyymm in the header
    // so that a copy of it can always be told apart. Fails when anything exists at path.
    static void create(const QString &path, int yyyymm);
    // A month held in memory, copied from a month file's image (a backup's); nothing on disk.
    static MonthDatabase fromImage(const QByteArray &image);

    SqliteDatabase &database() { return db_; }

    // True when the file holds no table at all, as an empty (0-byte) file does: nothing was ever
    // stored in it.
    bool isBlank();

    // The row whose key is exactly key (no other spelling of the day matches).
    std::optional<FoundRow> find(const QString &key);
    // The same, none when the file is blank; the blank check only costs when the table is missing.
    std::optional<FoundRow> findUnlessBlank(const QString &key);
    bool contains(const QString &key);
    void add(const QString &key, const QString &text);
    void change(const QString &key, const QString &text);
    void remove(const QString &key);

    // The month's rows from the last to the first in ascending key order: column 0 is ymd,
    // column 1 bunsho. The statement must go before this database does.
    SqliteStatement rowsFromLast();

private:
    explicit MonthDatabase(SqliteDatabase db)
        : db_(std::move(db))
    {
    }

    SqliteDatabase db_;
};
