#pragma once

// Helpers of the Windows parts of the platform files: wide paths, the last error and file
// times (FileStatus::fromHandle reads what an open handle tells of its file). Windows only.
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

// 100-nanosecond ticks since 1601, and the ticks of 1970.
constexpr std::int64_t UnixEpochTicks = 116444736000000000LL;
inline std::int64_t ticksOf(const FILETIME &time)
{
    return std::int64_t((std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

} // namespace WindowsFiles

#endif
