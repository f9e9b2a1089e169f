#include "platform/FileTimes.h"

#include "platform/FileStatus.h"

#ifdef Q_OS_WIN

#include "platform/WindowsFiles.h"

namespace FileTimes {

std::optional<std::time_t> lastWrite(const QString &path)
{
    // The file opened for no data access and no sharing, and without the flag that would let a
    // folder open: a folder has no time here.
    if (path.isEmpty())
        return std::nullopt;
    const HANDLE file
        = ::CreateFileW(WindowsFiles::wide(path), 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const std::optional<FileStatus> status = FileStatus::fromHandle(file);
    ::CloseHandle(file);
    if (!status || status->isFolder())
        return std::nullopt;
    return status->modified.seconds;
}

std::optional<std::tm> local(std::time_t moment)
{
    // The system's own reading: FileTimeToLocalFileTime applies the bias in force now.
    const std::uint64_t ticks
        = std::uint64_t(std::int64_t(moment) * 10000000 + WindowsFiles::UnixEpochTicks);
    const FILETIME utc { DWORD(ticks & 0xFFFFFFFFu), DWORD(ticks >> 32) };
    FILETIME localTime {};
    SYSTEMTIME parts {};
    if (!::FileTimeToLocalFileTime(&utc, &localTime) || !::FileTimeToSystemTime(&localTime, &parts))
        return std::nullopt;
    std::tm out {};
    out.tm_year = parts.wYear - 1900;
    out.tm_mon = parts.wMonth - 1;
    out.tm_mday = parts.wDay;
    out.tm_hour = parts.wHour;
    out.tm_min = parts.wMinute;
    out.tm_sec = parts.wSecond;
    out.tm_wday = parts.wDayOfWeek;
    static constexpr int before[] = { 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334 };
    const int year = parts.wYear;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    out.tm_yday = before[out.tm_mon] + parts.wDay - 1 + (leap && out.tm_mon > 1 ? 1 : 0);
    out.tm_isdst = -1;
    return out;
}

} // namespace FileTimes

#else

namespace FileTimes {

std::optional<std::time_t> lastWrite(const QString &path)
{
    const std::optional<FileStatus> status = FileStatus::of(path);
    if (!status || status->isFolder())
        return std::nullopt;
    return status->modified.seconds;
}

std::optional<std::tm> local(std::time_t moment)
{
    std::tm parts {};
    if (!localtime_r(&moment, &parts))
        return std::nullopt;
    return parts;
}

} // namespace FileTimes

#endif
