#include "storage/SqliteDatabase.h"

#include "storage/SqliteFailure.h"
#include "util/LarkError.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace {

constexpr char Header[] = "SQLite format 3"; // 16 bytes with its terminating zero

// Makes a new, empty file readable by its owner only, so that a diary file is private from its
// first byte (SQLite would make it readable by everyone); SQLite takes an empty file as a new
// database. Fails when anything exists at path, a dangling link included.
void createPrivateFile(const QString &path)
{
    QFile file(path);
    errno = 0;
    if (QFileInfo(path).isSymLink()
        || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const int systemError = errno; // why the open failed: a full or read-only disk, ...
        const bool exists = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
        const QString why = exists ? QStringLiteral("file already exists") : file.errorString();
        throw LarkError(SQLITE_CANTOPEN, describeFailure(why, path),
            exists ? FailureKind::Other
                   : failureKindOf(std::error_code(systemError, std::system_category())));
    }
}

} // namespace

bool SqliteDatabase::hasDatabaseHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // let SQLite report why it cannot be opened
    const QByteArray start = file.read(sizeof Header);
    return start.isEmpty() || start == QByteArray(Header, sizeof Header);
}

SqliteDatabase SqliteDatabase::connect(const QString &path, int flags, int lockWaitMs)
{
    // Without memory statistics, which nothing here reads, SQLite takes no global lock at each
    // allocation: connections on different threads (a backup's month copies) do not queue.
    // It must come before SQLite's first use, so before the first connection.
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    static_cast<void>(configured);
    sqlite3 *db = nullptr;
    const int code = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    SqliteDatabase opened(db);
    if (code != SQLITE_OK) {
        if (!db)
            throw LarkError(code, describeFailure(QString::fromUtf8(sqlite3_errstr(code)), path),
                failureKindOfSqlite(code, 0));
        // A connection that never opened has no file name of its own: the path names it.
        throw LarkError(code, describeFailure(QString::fromUtf8(sqlite3_errmsg(db)), path),
            failureKindOfSqlite(code, sqlite3_system_errno(db)));
    }
    sqlite3_busy_timeout(db, lockWaitMs);
    return opened;
}

SqliteDatabase SqliteDatabase::open(const QString &path, int flags, int lockWaitMs)
{
    SqliteDatabase db = connect(path, flags, lockWaitMs);
    db.setUp();
    return db;
}

void SqliteDatabase::setUp()
{
    // Applies to this connection only and writes nothing. The journal mode stays SQLite's
    // default (DELETE): our files are never switched to WAL. It reads the schema, the
    // connection's first read of the file: a journal left by a crash is rolled back here.
    execute("PRAGMA synchronous = EXTRA");
}

bool SqliteDatabase::startsAsDatabase()
{
    // The file SQLite has opened, read through its own handle: no second open of the file.
    // Opening has read nothing but the header's page size; nothing is locked or rolled back
    // until the first statement.
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods)
        return true; // let SQLite report what it makes of the file
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return true;
    if (size == 0)
        return true; // SQLite takes an empty file as a new database
    if (size < sqlite3_int64(sizeof Header))
        return false;
    char start[sizeof Header] = {};
    if (file->pMethods->xRead(file, start, int(sizeof start), 0) != SQLITE_OK)
        return true; // let SQLite report why it cannot be read
    return std::memcmp(start, Header, sizeof Header) == 0;
}

SqliteDatabase SqliteDatabase::openExisting(const QString &path, Access access, int lockWaitMs)
{
    SqliteDatabase db = connect(path,
        access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, lockWaitMs);
    if (!db.startsAsDatabase())
        throw LarkError(SQLITE_NOTADB,
            describeFailure(QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB)), path),
            FailureKind::NotADatabase);
    db.setUp();
    return db;
}

SqliteDatabase SqliteDatabase::create(const QString &path)
{
    createPrivateFile(path);
    return open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

SqliteDatabase::SqliteDatabase(SqliteDatabase &&other) noexcept
    : db_(std::exchange(other.db_, nullptr))
{
}

SqliteDatabase &SqliteDatabase::operator=(SqliteDatabase &&other) noexcept
{
    if (this != &other) {
        sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close_v2(db_);
}

void SqliteDatabase::fail(int code) const
{
    throw LarkError(code, describeFailure(QString::fromUtf8(sqlite3_errmsg(db_)), fileOf(db_)),
        failureKindOfSqlite(code, sqlite3_system_errno(db_)));
}

void SqliteDatabase::execute(const char *sql)
{
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        fail(code);
}

SqliteStatement SqliteDatabase::prepare(const char *sql)
{
    return SqliteStatement(db_, sql);
}

SqliteValueSizes SqliteDatabase::valueSizes(const char *table, const char *column)
{
    return SqliteValueSizes(db_, table, column);
}

SqliteDatabase::Source::Source(SqliteDatabase &db, const QString &path)
    : db_(db)
{
    SqliteStatement attach = db.prepare("ATTACH DATABASE ?1 AS source");
    attach.bind(1, path);
    attach.run();
}

SqliteDatabase::Source::~Source()
{
    // Fails only while a statement on the source is unfinished, which the guard's scope rules
    // out; the connection closes it in any case.
    sqlite3_exec(db_.db_, "DETACH DATABASE source", nullptr, nullptr, nullptr);
}

QString SqliteDatabase::fileName() const
{
    return fileOf(db_);
}

int SqliteDatabase::userVersion()
{
    SqliteStatement query = prepare("PRAGMA user_version");
    return query.step() ? int(query.integer(0)) : 0;
}

void SqliteDatabase::setUserVersion(int value)
{
    // A pragma takes no parameters; the value is our own number, never outside text.
    const QByteArray sql = "PRAGMA user_version = " + QByteArray::number(value);
    execute(sql.constData());
}

void SqliteDatabase::vacuumInto(const QString &copyPath)
{
    // SQLite itself only refuses a copy that exists and is not empty.
    if (QFileInfo::exists(copyPath))
        throw LarkError(
            SQLITE_ERROR, describeFailure(QStringLiteral("output file already exists"), copyPath));
    createPrivateFile(copyPath);
    // The copy takes this connection's sync setting. It is nobody's file until it replaces
    // another, so syncing it along the way buys nothing: the caller flushes it once complete.
    execute("PRAGMA synchronous = OFF");
    try {
        SqliteStatement vacuum = prepare("VACUUM INTO ?1");
        vacuum.bind(1, copyPath);
        vacuum.run();
    } catch (const LarkError &) {
        QFile::remove(copyPath); // the empty or partial copy made above
        execute("PRAGMA synchronous = EXTRA");
        throw;
    }
    execute("PRAGMA synchronous = EXTRA");
}
