#pragma once

// Helpers of the Windows parts of the platform files: wide paths, file times and what an open
// handle tells about its file. Windows only.
#ifdef Q_OS_WIN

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

// 100-nanosecond ticks since 1601 to nanoseconds and to seconds since 1970.
constexpr std::int64_t UnixEpochTicks = 116444736000000000LL;
inline std::int64_t ticksOf(const FILETIME &time)
{
    return std::int64_t((std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}
inline std::int64_t nanosecondsOf(std::int64_t ticks)
{
    return (ticks - UnixEpochTicks) * 100;
}
inline std::time_t secondsOf(std::int64_t ticks)
{
    const std::int64_t since = ticks - UnixEpochTicks;
    return std::time_t(since >= 0 ? since / 10000000 : -((-since + 9999999) / 10000000));
}

struct Info {
    bool folder = false;
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::int64_t size = 0;
    std::int64_t writeTicks = 0;
    std::int64_t changeTicks = 0;
};

// What the file at path (links followed, folders too) is; nothing when it cannot be opened.
// Opened for its attributes only, with every kind of sharing, so no other use is in its way.
inline std::optional<Info> infoOf(const QString &path)
{
    const HANDLE file = ::CreateFileW(wide(path), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION by {};
    FILE_BASIC_INFO basic {};
    const bool read = ::GetFileInformationByHandle(file, &by)
        && ::GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic);
    ::CloseHandle(file);
    if (!read)
        return std::nullopt;
    Info info;
    info.folder = (by.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    info.volume = by.dwVolumeSerialNumber;
    info.index = (std::uint64_t(by.nFileIndexHigh) << 32) | by.nFileIndexLow;
    info.size
        = info.folder ? 0 : std::int64_t((std::uint64_t(by.nFileSizeHigh) << 32) | by.nFileSizeLow);
    info.writeTicks = ticksOf(by.ftLastWriteTime);
    info.changeTicks = basic.ChangeTime.QuadPart;
    return info;
}

} // namespace WindowsFiles

#endif
