#pragma once

// Writing and inspecting month files with SQLite directly, for tests that must not take the
// storage code's word for what is on disk.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <optional>
#include <stdexcept>

namespace MonthFileTools {

struct Row {
    QString ymd;
    std::optional<QString> bunsho; // nothing: NULL

    bool operator==(const Row &other) const = default;
};

// Bytes that are not a database.
inline QByteArray notADatabase()
{
    return QByteArray("This is not a database, just a note.\r\n").repeated(40);
}

class Connection {
public:
    explicit Connection(const QString &path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK)
            fail();
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void exec(const char *sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }

    // Runs sql with the texts bound to ?1, ?2, ... and returns every row's columns as text.
    QList<QList<std::optional<QString>>> query(
        const char *sql, const QList<std::optional<QString>> &args = {})
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK)
            fail();
        for (int i = 0; i < args.size(); ++i) {
            if (args[i]) {
                const QByteArray utf8 = args[i]->toUtf8();
                sqlite3_bind_text(
                    stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_null(stmt, i + 1);
            }
        }
        QList<QList<std::optional<QString>>> rows;
        int code;
        while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
            QList<std::optional<QString>> row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL)
                    row.append(std::nullopt);
                else
                    row.append(QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                        sqlite3_column_bytes(stmt, c)));
            }
            rows.append(row);
        }
        sqlite3_finalize(stmt);
        if (code != SQLITE_DONE)
            fail();
        return rows;
    }

private:
    [[noreturn]] void fail()
    {
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db_));
    }

    sqlite3 *db_ = nullptr;
};

// A month file in the program's layout, holding rows in the order given (which becomes the
// physical order). userVersion 0 writes a file as older versions did, without its month.
inline void writeMonthFile(const QString &path, const QList<Row> &rows, int userVersion = 0)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    Connection db(path);
    db.exec("CREATE TABLE nikki (ymd TEXT NOT NULL, bunsho TEXT);"
            "CREATE UNIQUE INDEX NewIndex ON nikki(ymd);");
    db.exec(("PRAGMA user_version = " + QByteArray::number(userVersion)).constData());
    db.exec("BEGIN");
    for (const Row &row : rows)
        db.query("INSERT INTO nikki (ymd, bunsho) VALUES (?1, ?2)", { row.ymd, row.bunsho });
    db.exec("COMMIT");
}

// Every row of a month file in key order.
inline QList<Row> readRows(const QString &path)
{
    Connection db(path, SQLITE_OPEN_READONLY);
    QList<Row> rows;
    for (const auto &row : db.query("SELECT ymd, bunsho FROM nikki ORDER BY ymd"))
        rows.append({ row[0].value_or(QString()), row[1] });
    return rows;
}

inline int userVersion(const QString &path)
{
    Connection db(path, SQLITE_OPEN_READONLY);
    return db.query("PRAGMA user_version").value(0).value(0).value_or(QString()).toInt();
}

// Leaves the database at path as a write killed in the middle of its transaction leaves it: sql
// half written into the file and the journal of what it was beside it, which SQLite rolls back
// at the next read. A cache of one page spills the change into the file before the commit.
inline void killMidWrite(const QString &path, const char *sql)
{
    const QString copy = path + QStringLiteral(".killed");
    {
        Connection db(path, SQLITE_OPEN_READWRITE);
        db.exec("PRAGMA cache_size = 1");
        db.exec("BEGIN IMMEDIATE");
        db.exec(sql);
        QFile::remove(copy);
        QFile::remove(copy + QStringLiteral("-journal"));
        if (!QFile::copy(path, copy) || !QFile::copy(path + "-journal", copy + "-journal"))
            throw std::runtime_error("cannot copy a database in the middle of a write");
        db.exec("ROLLBACK");
    }
    QFile::remove(path);
    if (!QFile::rename(copy, path) || !QFile::rename(copy + "-journal", path + "-journal"))
        throw std::runtime_error("cannot leave a killed write in place");
}

// The names in a folder, sorted.
inline QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Whether this process still holds a descriptor open on path (Linux), nothing where that cannot
// be seen.
inline std::optional<bool> isHeldOpen(const QString &path)
{
    QDir fds(QStringLiteral("/proc/self/fd"));
    if (!fds.exists())
        return std::nullopt;
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target)
            return true;
    }
    return false;
}

} // namespace MonthFileTools
