#include "platform/DiskSpace.h"

#include <QFile>

#ifdef Q_OS_WIN
// Windows: GetDiskFreeSpaceExW(path, &available, nullptr, nullptr) takes the place of statvfs.
#error "DiskSpace has no Windows implementation yet"
#else
#include <sys/statvfs.h>
#endif

namespace DiskSpace {

qint64 available(const QString &path)
{
    struct statvfs info { };
    if (::statvfs(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

} // namespace DiskSpace
