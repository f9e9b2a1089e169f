#include "platform/NormalFile.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

bool isNormalFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isHidden())
        return false;
#ifdef Q_OS_WIN
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t *>(path.utf16()));
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_SYSTEM))
        return false;
#endif
    return true;
}
