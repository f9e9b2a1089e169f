#pragma once

#include "util/FailureKind.h"
#include "util/LarkError.h"

#include <QString>

struct sqlite3;

// The description of a failure on a database file, naming the file ("database is locked:
// /home/u/larkpage/nikki/200211.mdb"), so the user can tell which month it is about.
QString describeFailure(const QString &message, const QString &path);
// The path of the main database of an open connection; "" for one without a file.
QString fileOf(sqlite3 *db);
// The kind of an SQLite result code; systemErrno is the OS error behind it, 0 when unknown.
FailureKind failureKindOfSqlite(int code, int systemErrno);
// The error of a failed call on connection db: code, the engine's text naming the file, and
// the kind the engine and the system tell.
LarkError failureOf(sqlite3 *db, int code);

// What a failure says about the database file it was met on: the file itself is damaged (it is
// no database, or its pages contradict each other), so only a backup brings its month back; or
// anything else (locked, a full disk, no access, a missing folder), which leaves the file sound.
enum class SqliteFailureKind { Other, Damaged };
// The kind of a failure from storage, also one passed on under number 0 with the engine's words.
SqliteFailureKind sqliteFailureKindOf(const LarkError &failure);
// The failure of a database file found damaged by a check of its own, with its description.
LarkError damagedFileFailure(const QString &description);
