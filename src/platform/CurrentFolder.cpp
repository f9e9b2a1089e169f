#include "platform/CurrentFolder.h"

#include "util/LarkError.h"

#include <QDir>

void CurrentFolder::change(const QString &folder)
{
    if (folder.isEmpty() || !QDir::setCurrent(folder))
        throw LarkError(PathNotFound,
            QStringLiteral("パスが見つかりません。\n%1").arg(QDir::toNativeSeparators(folder)));
}
