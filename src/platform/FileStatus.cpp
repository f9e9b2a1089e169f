#include "platform/FileStatus.h"

#include <QFile>

#ifdef Q_OS_WIN

#include "platform/WindowsFiles.h"

namespace {

// Ticks since 1601 as seconds since 1970, rounded down, and the nanoseconds into that second.
FileStatus::Time timeOf(std::int64_t ticks)
{
    constexpr std::int64_t PerSecond = 10000000;
    const std::int64_t since = ticks - WindowsFiles::UnixEpochTicks;
    std::int64_t seconds = since / PerSecond;
    std::int64_t rest = since % PerSecond;
    if (rest < 0) {
        seconds -= 1;
        rest += PerSecond;
    }
    return { seconds, std::int32_t(rest * 100) };
}

} // namespace

std::optional<FileStatus> FileStatus::fromHandle(void *file)
{
    BY_HANDLE_FILE_INFORMATION by {};
    if (!::GetFileInformationByHandle(file, &by))
        return std::nullopt;
    // The change time, which GetFileInformationByHandle does not give, comes from the handle's
    // basic information; where that cannot be read it is the last write.
    FILE_BASIC_INFO basic {};
    const bool changeKnown
        = ::GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic);
    FileStatus status;
    status.kind = (by.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::File;
    status.identity
        = { by.dwVolumeSerialNumber, (std::uint64_t(by.nFileIndexHigh) << 32) | by.nFileIndexLow };
    status.size = status.isFolder()
        ? 0
        : std::int64_t((std::uint64_t(by.nFileSizeHigh) << 32) | by.nFileSizeLow);
    status.modified = timeOf(WindowsFiles::ticksOf(by.ftLastWriteTime));
    status.changed = changeKnown ? timeOf(basic.ChangeTime.QuadPart) : status.modified;
    status.created = timeOf(WindowsFiles::ticksOf(by.ftCreationTime));
    return status;
}

std::optional<FileStatus> FileStatus::of(const QString &path)
{
    // Opened for its attributes only, with every kind of sharing, so no other use is in its
    // way; folders too, links followed.
    if (path.isEmpty())
        return std::nullopt;
    const HANDLE file = ::CreateFileW(WindowsFiles::wide(path), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const std::optional<FileStatus> status = fromHandle(file);
    ::CloseHandle(file);
    return status;
}

#else

#include <sys/stat.h>

std::optional<FileStatus> FileStatus::of(const QString &path)
{
    struct stat info { };
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0)
        return std::nullopt;
    return fromStat(info);
}

FileStatus FileStatus::fromStat(const struct stat &info)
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

#endif
