#pragma once

#include <QDateTime>
#include <QStringList>

class MonthDatabase;
class SqliteDatabase;

// Moving a month's texts between files by their rows alone: what another copy of a month (a
// backup's, a versions file found beside the month) holds besides its rows (triggers, views,
// indexes, other tables, pragmas) never reaches a file of ours. Only plain SELECTs run on the
// other copy, and only our own statements write.
namespace RowCopy {

// Copies the rows (ymd, bunsho) of from's table nikki into into, a month of our own layout.
// A day that into already holds keeps its text; a differing text of the same day (a copy whose
// index let a day in twice) becomes a version saved at now.
void copyDays(SqliteDatabase &from, MonthDatabase &into, const QDateTime &now);
// Copies the rows of from's table versions, when it has one, into into's (which must be
// there: DayVersions::ensureTable). Rows without a day or a text are nothing to go back to.
void copyVersions(SqliteDatabase &from, SqliteDatabase &into);
// True when db's schema is exactly model's: the same tables, indexes, triggers and views, each
// defined the same way.
bool sameLayout(SqliteDatabase &db, SqliteDatabase &model);

} // namespace RowCopy
