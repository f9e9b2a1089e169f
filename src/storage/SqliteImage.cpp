// Database images in memory: the consistent copies that backups carry.
#include "storage/SqliteDatabase.h"

#include "util/LarkError.h"

#include <QByteArray>

#include <sqlite3.h>

#include <cstring>

SqliteDatabase SqliteDatabase::copyInMemory()
{
    SqliteDatabase memory = open(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE);
    sqlite3_backup *backup = sqlite3_backup_init(memory.db_, "main", db_, "main");
    if (!backup)
        memory.fail(sqlite3_errcode(memory.db_));
    // One step copies every page under one read lock: the copy is one moment of the file.
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        throw LarkError(stepped, QString::fromUtf8(sqlite3_errstr(stepped)));
    if (finished != SQLITE_OK)
        memory.fail(finished);
    return memory;
}

QByteArray SqliteDatabase::serialized()
{
    sqlite3_int64 size = 0;
    unsigned char *bytes = sqlite3_serialize(db_, "main", &size, 0);
    if (!bytes)
        throw LarkError(SQLITE_NOMEM, QString::fromUtf8(sqlite3_errstr(SQLITE_NOMEM)));
    QByteArray result(reinterpret_cast<const char *>(bytes), qsizetype(size));
    sqlite3_free(bytes);
    return result;
}

QByteArray SqliteDatabase::image()
{
    return copyInMemory().serialized();
}

SqliteDatabase SqliteDatabase::inMemory()
{
    return open(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE);
}

SqliteDatabase SqliteDatabase::fromImage(const QByteArray &image)
{
    SqliteDatabase memory = open(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE);
    if (image.size() < 100 || !image.startsWith(QByteArray("SQLite format 3", 16)))
        throw LarkError(SQLITE_NOTADB, QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB)));
    auto *copy = static_cast<unsigned char *>(sqlite3_malloc64(sqlite3_uint64(image.size())));
    if (!copy)
        throw LarkError(SQLITE_NOMEM, QString::fromUtf8(sqlite3_errstr(SQLITE_NOMEM)));
    std::memcpy(copy, image.constData(), size_t(image.size()));
    const int code = sqlite3_deserialize(memory.db_, "main", copy, image.size(), image.size(),
        SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    if (code != SQLITE_OK)
        memory.fail(code);
    return memory;
}
