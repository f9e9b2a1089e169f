#pragma once

#include "storage/SqliteDatabase.h"

#include <QString>

#include <optional>

// A month's versions file: "nikki/200211.versions.db" beside "nikki/200211.mdb", holding the
// table "versions" of DayVersions. Every save copies the whole month file, so the versions that
// gather in it move out here once there are MoveOutAt of them.
namespace VersionFile {

inline constexpr int MoveOutAt = 8;

// The versions file of the month file dbfile (the name as the data folder holds it, not a
// link's target).
QString of(const QString &dbfile);
// The versions file, when there is one, opened for reading; a journal left by a move that was
// cut short is rolled back first. Throws LarkError when it cannot be read.
std::optional<SqliteDatabase> openIfThere(const QString &dbfile);

// month is a copy of the month file dbfile that is about to take its place. When it holds
// MoveOutAt versions or more, they are written into the versions file (made, readable by its
// owner only, when there is none) and are on disk there before they leave the copy. A copy that
// never takes its place leaves them in both places, and the next move skips those already
// there. When the versions file cannot be written, they stay in the copy and the save goes on.
// The caller holds the month's lock. Throws LarkError when the copy cannot be read.
void moveOutWhenFull(SqliteDatabase &month, const QString &dbfile);

} // namespace VersionFile
