#include "platform/ProgramFolder.h"

#include "util/TrailingSeparator.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString normalised(const QString &folder)
{
    QString native = QDir::toNativeSeparators(QDir::cleanPath(folder));
    return native;
}

} // namespace

ProgramFolder::ProgramFolder()
    : path_(normalised(QCoreApplication::applicationDirPath()))
{
}

ProgramFolder::ProgramFolder(const QString &folder)
    : path_(normalised(folder))
{
}

QString ProgramFolder::path() const
{
    return path_;
}

QString ProgramFolder::pathWithSeparator() const
{
    return withTrailingSeparator(path_);
}

QString ProgramFolder::filePath(const QString &name) const
{
    return pathWithSeparator() + name;
}
