#pragma once

// Helpers of the Windows parts of the platform files: wide paths, file times and what an open
// handle tells about its file. Windows only.
#ifdef Q_OS_WIN

#include "platform/FileStatus.h"

#include <QString>

#include <cstdint>
#include <ctime>
#include <optional>
#include <system_error>

#include <windows.h>

namespace WindowsFiles {

inline const wchar_t *wide(const QString &path)
{
    return reinterpret_cast<const wchar_t *>(path.utf16());
}

// The last error as an error code, which std::errc conditions match.
inline std::error_code lastError()
{
    return std::error_code(int(::GetLastError()), std::system_category());
}

// 100-nanosecond ticks since 1601 to seconds since 1970 and the nanoseconds into that second.
constexpr std::int64_t UnixEpochTicks = 116444736000000000LL;
inline std::int64_t ticksOf(const FILETIME &time)
{
    return std::int64_t((std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}
inline FileStatus::Time timeOf(std::int64_t ticks)
{
    constexpr std::int64_t PerSecond = 10000000;
    const std::int64_t since = ticks - UnixEpochTicks;
    std::int64_t seconds = since / PerSecond;
    std::int64_t rest = since % PerSecond;
    if (rest < 0) {
        seconds -= 1;
        rest += PerSecond;
    }
    return { seconds, std::int32_t(rest * 100) };
}

// The one filling of a FileStatus on Windows, from a file opened by the caller (with whatever
// sharing it needs): nothing when the system does not say. The change time, which
// GetFileInformationByHandle does not give, comes from the handle's basic information; where
// that cannot be read it is the last write.
inline std::optional<FileStatus> statusOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION by {};
    if (!::GetFileInformationByHandle(file, &by))
        return std::nullopt;
    FILE_BASIC_INFO basic {};
    const bool changeKnown
        = ::GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic);
    FileStatus status;
    status.kind = (by.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileStatus::Kind::Folder
                                                                   : FileStatus::Kind::File;
    status.identity
        = { by.dwVolumeSerialNumber, (std::uint64_t(by.nFileIndexHigh) << 32) | by.nFileIndexLow };
    status.size = status.isFolder()
        ? 0
        : std::int64_t((std::uint64_t(by.nFileSizeHigh) << 32) | by.nFileSizeLow);
    status.modified = timeOf(ticksOf(by.ftLastWriteTime));
    status.changed = changeKnown ? timeOf(basic.ChangeTime.QuadPart) : status.modified;
    status.created = timeOf(ticksOf(by.ftCreationTime));
    return status;
}

// What the file at path (links followed, folders too) is; nothing when it cannot be opened.
// Opened for its attributes only, with every kind of sharing, so no other use is in its way.
inline std::optional<FileStatus> statusOf(const QString &path)
{
    const HANDLE file = ::CreateFileW(wide(path), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const std::optional<FileStatus> status = statusOf(file);
    ::CloseHandle(file);
    return status;
}

} // namespace WindowsFiles

#endif
