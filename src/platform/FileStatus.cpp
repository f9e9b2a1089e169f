#include "platform/FileStatus.h"

#include "platform/FileStatusFill.h"

#include <QFile>

#ifdef Q_OS_WIN

#include "platform/WindowsFiles.h"

std::optional<FileStatus> FileStatus::of(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    return WindowsFiles::statusOf(path);
}

#else

std::optional<FileStatus> FileStatus::of(const QString &path)
{
    struct stat info { };
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0)
        return std::nullopt;
    return FileStatusFill::fromStat(info);
}

namespace FileStatusFill {

FileStatus fromStat(const struct stat &info)
{
    const auto time = [](const timespec &t) {
        return FileStatus::Time { std::int64_t(t.tv_sec), std::int32_t(t.tv_nsec) };
    };
    FileStatus status;
    status.kind = S_ISDIR(info.st_mode) ? FileStatus::Kind::Folder
        : S_ISREG(info.st_mode)         ? FileStatus::Kind::File
                                        : FileStatus::Kind::Other;
    status.size = std::int64_t(info.st_size);
    status.modified = time(info.st_mtim);
    status.changed = time(info.st_ctim);
    status.identity = { std::uint64_t(info.st_dev), std::uint64_t(info.st_ino) };
    return status;
}

} // namespace FileStatusFill

#endif
