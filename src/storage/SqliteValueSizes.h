#pragma once

#include <QtGlobal>

#include <optional>

struct sqlite3;
struct sqlite3_blob;

// The sizes in bytes of one column's text values, row by row, taken from each row's header: the
// values themselves are never read, so a long text's pages stay unread. Must not outlive the
// database it was made on.
class SqliteValueSizes {
public:
    // table and column are our own names, never outside text.
    SqliteValueSizes(sqlite3 *db, const char *table, const char *column);
    SqliteValueSizes(const SqliteValueSizes &) = delete;
    SqliteValueSizes &operator=(const SqliteValueSizes &) = delete;
    ~SqliteValueSizes();

    // The size of the value in the row rowid; nothing when it holds no text or blob (NULL, a
    // number) or there is no such row. Throws LarkError when the file cannot be read.
    std::optional<qint64> bytesOf(qint64 rowid);

private:
    sqlite3 *db_;
    const char *table_;
    const char *column_;
    sqlite3_blob *blob_ = nullptr; // kept between rows: moving it to another row is cheap
};
