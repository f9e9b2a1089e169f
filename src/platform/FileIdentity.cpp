#include "platform/FileIdentity.h"

#include "platform/NativePath.h"

#include <QFile>

#ifdef Q_OS_WIN

#include "platform/WindowsFiles.h"

namespace FileIdentity {

// The volume's serial number and the file's index, as the open file tells them.
bool same(const QString &a, const QString &b)
{
    const auto first = WindowsFiles::infoOf(a);
    const auto second = first ? WindowsFiles::infoOf(b) : std::nullopt;
    return first && second && first->volume == second->volume && first->index == second->index;
}

std::optional<State> stateOf(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const auto info = WindowsFiles::infoOf(path);
    if (!info)
        return std::nullopt;
    return State { info->volume, info->index, info->size,
        WindowsFiles::nanosecondsOf(info->writeTicks),
        WindowsFiles::nanosecondsOf(info->changeTicks) };
}

} // namespace FileIdentity

#else

#include <sys/stat.h>

namespace FileIdentity {

bool same(const QString &a, const QString &b)
{
    std::error_code code;
    return std::filesystem::equivalent(nativePath(a), nativePath(b), code) && !code;
}

std::optional<State> stateOf(const QString &path)
{
    struct stat info { };
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0)
        return std::nullopt;
    const auto ns = [](const timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return State { quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
        ns(info.st_mtim), ns(info.st_ctim) };
}

} // namespace FileIdentity

#endif
