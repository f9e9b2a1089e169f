#include "app/SiblingProgram.h"

#include "platform/NormalFile.h"

#include <QDir>

bool SiblingProgram::isIn(const QString &folder)
{
    return !folder.isEmpty() && isNormalFile(withSeparator(folder) + exeName());
}

QString SiblingProgram::withSeparator(const QString &folder)
{
    const QChar sep = QDir::separator();
    return folder.endsWith(sep) || folder.endsWith(QLatin1Char('/')) ? folder : folder + sep;
}
