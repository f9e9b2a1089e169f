#include "platform/DiskSpace.h"

#include <QFile>

#ifdef Q_OS_WIN
#include "platform/WindowsFiles.h"

#include <QDir>
#include <QFileInfo>
#else
#include <sys/statvfs.h>
#endif

namespace DiskSpace {

#ifdef Q_OS_WIN

qint64 available(const QString &path)
{
    // The system asks for a folder: a file's own folder stands for it. The bytes available to
    // this user, quotas included.
    const QFileInfo info(path);
    const QString folder = QDir::toNativeSeparators(info.isDir() ? path : info.absolutePath());
    ULARGE_INTEGER free {};
    if (!::GetDiskFreeSpaceExW(WindowsFiles::wide(folder), &free, nullptr, nullptr))
        return -1;
    return qint64(free.QuadPart);
}

#else

qint64 available(const QString &path)
{
    struct statvfs info { };
    if (::statvfs(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

#endif

} // namespace DiskSpace
