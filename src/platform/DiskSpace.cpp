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

qint64 available(const QString &path)
{
#ifdef Q_OS_WIN
    // The room the user's quota leaves, as statvfs's f_bavail. Asked of a folder: a file's own.
    const QFileInfo info(path);
    const QString folder = QDir::toNativeSeparators(
        (info.isDir() ? info.absoluteFilePath() : info.absolutePath()) + QLatin1Char('/'));
    ULARGE_INTEGER free {};
    if (!::GetDiskFreeSpaceExW(WindowsFiles::wide(folder), &free, nullptr, nullptr))
        return -1;
    return qint64(free.QuadPart);
#else
    struct statvfs info { };
    if (::statvfs(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize);
#endif
}

} // namespace DiskSpace
