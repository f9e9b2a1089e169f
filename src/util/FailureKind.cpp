#include "util/FailureKind.h"

#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

FailureKind failureKindOf(const std::error_code &code)
{
    if (!code)
        return FailureKind::Other;
#ifdef Q_OS_WIN
    // Windows' own codes where the portable conditions tell them wrong: a file another program
    // has open is in use, not forbidden, and a write-protected medium is read-only.
    if (code.category() == std::system_category()) {
        switch (code.value()) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return FailureKind::Locked;
        case ERROR_WRITE_PROTECT:
            return FailureKind::ReadOnly;
        default:
            break;
        }
    }
#endif
    // Compared as portable conditions, so Windows' own codes match as errno values do.
    if (code == std::errc::no_space_on_device)
        return FailureKind::DiskFull;
#ifdef EDQUOT
    // The user's share of the disk is used up; std::errc has no name for it.
    if (code.value() == EDQUOT
        && (code.category() == std::generic_category()
            || code.category() == std::system_category()))
        return FailureKind::DiskFull;
#endif
    if (code == std::errc::read_only_file_system)
        return FailureKind::ReadOnly;
    if (code == std::errc::no_such_file_or_directory || code == std::errc::not_a_directory)
        return FailureKind::PathNotFound;
    if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted)
        return FailureKind::AccessDenied;
    if (code == std::errc::device_or_resource_busy || code == std::errc::text_file_busy)
        return FailureKind::Locked;
    return FailureKind::Other;
}

QString failureText(FailureKind kind)
{
    switch (kind) {
    case FailureKind::DiskFull:
        return QStringLiteral("ディスクの空き容量が足りません。");
    case FailureKind::ReadOnly:
        return QStringLiteral("書き込みが禁止されています。");
    case FailureKind::NotADatabase:
        return QStringLiteral("データベースではないファイルです。");
    case FailureKind::Locked:
        return QStringLiteral("ほかのプログラムが使用中です。");
    case FailureKind::PathNotFound:
        return QStringLiteral("パスが見つかりません。");
    case FailureKind::AccessDenied:
        return QStringLiteral("アクセスが拒否されました。");
    case FailureKind::Other:
        break;
    }
    return QString();
}
