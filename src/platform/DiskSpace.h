#pragma once

#include <QString>

// The room left on a disk.
namespace DiskSpace {

// The bytes this user may still write on the file system holding path (an existing file or
// folder); -1 when the system does not tell.
qint64 available(const QString &path);

} // namespace DiskSpace
