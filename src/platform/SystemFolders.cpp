#include "platform/SystemFolders.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace SystemFolders {

#ifdef Q_OS_WIN

QString windowsFolder()
{
    wchar_t buffer[4096];
    const UINT n = ::GetWindowsDirectoryW(buffer, 4096);
    return n > 0 && n < 4096 ? QString::fromWCharArray(buffer, n) : QString();
}

QString systemFolder()
{
    wchar_t buffer[4096];
    const UINT n = ::GetSystemDirectoryW(buffer, 4096);
    return n > 0 && n < 4096 ? QString::fromWCharArray(buffer, n) : QString();
}

#else

QString windowsFolder()
{
    return QStringLiteral("/etc");
}

QString systemFolder()
{
    return QStringLiteral("/usr/bin");
}

#endif

} // namespace SystemFolders
