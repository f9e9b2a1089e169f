#pragma once

// The one filling of a FileStatus from what the system returned, for the platform files that
// ask the system themselves (the folder listing asks relative to its open folder). POSIX only;
// on Windows WindowsFiles::statusOf fills it from an open handle.
#include "platform/FileStatus.h"

#ifndef Q_OS_WIN

#include <sys/stat.h>

namespace FileStatusFill {

FileStatus fromStat(const struct stat &info);

} // namespace FileStatusFill

#endif
