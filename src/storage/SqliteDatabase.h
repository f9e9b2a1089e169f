#pragma once

#include "storage/SqliteStatement.h"
#include "storage/SqliteValueSizes.h"

#include <QString>

struct sqlite3;

// One open SQLite database file, closed when it goes. Connections keep SQLite's default rollback
// journal, deleted at each commit (one file per month stays one file; WAL would leave others
// beside it), with synchronous=EXTRA: a commit has reached the disk, the journal's deletion
// included, before it returns.
// Errors are LarkError with SQLite's code and message.
class SqliteDatabase {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Opens an existing database file; a missing file is an error and nothing is created. A file
    // that does not start as a database is refused before SQLite sees it, so that nothing (such
    // as a stray journal beside it) is ever written into it.
    // lockWaitMs: how long a file that another program (a backup or sync tool, the sqlite3
    // shell) holds locked is waited for before a step fails; readers that must not hold up the
    // user interface wait less.
    static constexpr int LockWaitMs = 3000;
    static SqliteDatabase openExisting(
        const QString &path, Access access = Access::ReadWrite, int lockWaitMs = LockWaitMs);
    // Creates a new, empty database file readable by its owner only; fails when anything exists
    // at path.
    static SqliteDatabase create(const QString &path);

    SqliteDatabase(SqliteDatabase &&other) noexcept;
    SqliteDatabase &operator=(SqliteDatabase &&other) noexcept;
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;
    ~SqliteDatabase();

    // Runs SQL of our own (no outside text) that returns no rows.
    void execute(const char *sql);
    SqliteStatement prepare(const char *sql);
    // The sizes of column's values in table, read without reading the values.
    SqliteValueSizes valueSizes(const char *table, const char *column);

    // The number kept in the file's header for our own use (PRAGMA user_version).
    int userVersion();
    void setUserVersion(int value);

    // Writes a compacted copy of the database to copyPath (VACUUM INTO), not yet synced: the
    // caller flushes it (DiskOps::syncFile) before it takes any file's place. The copy is
    // readable by its owner only. Fails when anything exists at copyPath.
    void vacuumInto(const QString &copyPath);

    // The database file at path, readable in this connection's SQL as schema "source" while the
    // guard lives (ATTACH, then DETACH). Neither may happen inside a transaction.
    class Source {
    public:
        Source(SqliteDatabase &db, const QString &path);
        Source(const Source &) = delete;
        Source &operator=(const Source &) = delete;
        ~Source();

    private:
        SqliteDatabase &db_;
    };

    // The file this connection has open; "" for a database in memory.
    QString fileName() const;

    // The whole database as one consistent image (SQLite's online backup into memory): a copy
    // taken while other connections may be writing the file.
    QByteArray image();
    // The same copy as a database in memory, to be read or checked before it becomes bytes.
    SqliteDatabase copyInMemory();
    // This database's bytes as a file would hold them.
    QByteArray serialized();
    // A database in memory holding a copy of image; nothing on disk is touched. Throws LarkError
    // when image is not a database.
    static SqliteDatabase fromImage(const QByteArray &image);

    // A new, empty database in memory.
    static SqliteDatabase inMemory();

    // True when the file at path is empty or starts with SQLite's header: what SQLite itself
    // would accept as a database.
    static bool hasDatabaseHeader(const QString &path);

private:
    explicit SqliteDatabase(sqlite3 *db)
        : db_(db)
    {
    }
    static SqliteDatabase open(const QString &path, int flags, int lockWaitMs = LockWaitMs);
    // A connection to path that has not read the file yet; setUp makes it ready for use.
    static SqliteDatabase connect(const QString &path, int flags, int lockWaitMs = LockWaitMs);
    void setUp();
    // True when the opened file is empty or starts with SQLite's header, as hasDatabaseHeader.
    bool startsAsDatabase();
    [[noreturn]] void fail(int code) const;

    sqlite3 *db_ = nullptr;
};
