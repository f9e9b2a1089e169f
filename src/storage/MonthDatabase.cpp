#include "storage/MonthDatabase.h"

#include "storage/SqliteTransaction.h"
#include "util/LarkError.h"

#include <sqlite3.h>

MonthDatabase MonthDatabase::open(
    const QString &path, SqliteDatabase::Access access, int lockWaitMs)
{
    return MonthDatabase(SqliteDatabase::openExisting(path, access, lockWaitMs));
}

MonthDatabase MonthDatabase::fromImage(const QByteArray &image)
{
    return MonthDatabase(SqliteDatabase::fromImage(image));
}

void MonthDatabase::create(const QString &path, int yyyymm)
{
    SqliteDatabase db = SqliteDatabase::create(path);
    // One transaction, so the file never holds half a layout. No PRIMARY KEY clause: the key is
    // the unique index NewIndex, and the table has no other index.
    SqliteTransaction transaction(db);
    db.execute("CREATE TABLE nikki (ymd TEXT NOT NULL, bunsho TEXT)");
    db.execute("CREATE UNIQUE INDEX NewIndex ON nikki(ymd)");
    db.setUserVersion(yyyymm);
    transaction.commit();
}

bool MonthDatabase::isBlank()
{
    SqliteStatement query = db_.prepare("SELECT 1 FROM sqlite_master LIMIT 1");
    return !query.step();
}

std::optional<MonthDatabase::FoundRow> MonthDatabase::find(const QString &key)
{
    SqliteStatement query = db_.prepare("SELECT bunsho FROM nikki WHERE ymd = ?1");
    query.bind(1, key);
    if (!query.step())
        return std::nullopt;
    FoundRow row;
    try {
        row.text = query.text(0).value_or(QString());
    } catch (const LarkError &failure) {
        row.textRead = false;
        row.error = failure.description();
    }
    return row;
}

std::optional<MonthDatabase::FoundRow> MonthDatabase::findUnlessBlank(const QString &key)
{
    try {
        return find(key);
    } catch (const LarkError &failure) {
        // A blank file fails as one without the table does; a lock or damage fails otherwise.
        if (failure.number() == SQLITE_ERROR && isBlank())
            return std::nullopt;
        throw;
    }
}

bool MonthDatabase::contains(const QString &key)
{
    SqliteStatement query = db_.prepare("SELECT 1 FROM nikki WHERE ymd = ?1");
    query.bind(1, key);
    return query.step();
}

void MonthDatabase::add(const QString &key, const QString &text)
{
    SqliteStatement insert = db_.prepare("INSERT INTO nikki (ymd, bunsho) VALUES (?1, ?2)");
    insert.bind(1, key);
    insert.bind(2, text);
    insert.run();
}

void MonthDatabase::change(const QString &key, const QString &text)
{
    SqliteStatement update = db_.prepare("UPDATE nikki SET bunsho = ?2 WHERE ymd = ?1");
    update.bind(1, key);
    update.bind(2, text);
    update.run();
}

void MonthDatabase::remove(const QString &key)
{
    SqliteStatement erase = db_.prepare("DELETE FROM nikki WHERE ymd = ?1");
    erase.bind(1, key);
    erase.run();
}

SqliteStatement MonthDatabase::rowsFromLast()
{
    // Ascending key order read from its end: newest first, certain whatever the engine does with
    // an unordered query.
    return db_.prepare("SELECT ymd, bunsho FROM nikki ORDER BY ymd DESC");
}
