#include "platform/CurrentFolder.h"

#include "platform/NativePath.h"
#include "util/LarkError.h"

#include <QDir>

std::error_code CurrentFolder::enter(const QString &folder)
{
    std::error_code code;
    if (folder.isEmpty())
        return std::make_error_code(std::errc::no_such_file_or_directory);
    std::filesystem::current_path(nativePath(folder), code);
    return code;
}

void CurrentFolder::change(const QString &folder)
{
    if (enter(folder))
        throw LarkError(PathNotFound,
            QStringLiteral("パスが見つかりません。\n%1").arg(QDir::toNativeSeparators(folder)));
}
