#pragma once

#include <QString>

// The file-system steps of the month files, each throwing LarkError with the system's error
// number and description. Renames and new names are flushed to disk before returning, so what a
// step reports done survives a power loss.
namespace DiskOps {

// Creates one folder (its parent must exist) and makes the new name durable.
void makeFolder(const QString &path);
// Deletes a file.
void removeFile(const QString &path);
// Deletes a file if there is one; reports nothing.
void removeFileQuietly(const QString &path);
// Writes a file's data and size through to the disk.
void syncFile(const QString &path);
// Writes a folder's entries through to the disk (nothing to do where folders cannot be synced).
void syncFolder(const QString &path);
// Moves from over to in one atomic step (an existing to is replaced, never missing meanwhile),
// then syncs the folder of to.
void replaceFile(const QString &from, const QString &to);
// Gives the file from a second name to, which must not exist: a hard link where the file system
// has them, else a copy written through to disk and renamed into place. Either way from stays
// as it was, and to is complete once it exists.
void keepAs(const QString &from, const QString &to);

} // namespace DiskOps
