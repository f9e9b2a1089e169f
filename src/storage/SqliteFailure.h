#pragma once

#include <QString>

struct sqlite3;

// The description of a failure on a database file, naming the file ("database is locked:
// /home/u/larkpage/nikki/200211.mdb"), so the user can tell which month it is about.
QString describeFailure(const QString &message, const QString &path);
// The path of the main database of an open connection; "" for one without a file.
QString fileOf(sqlite3 *db);
