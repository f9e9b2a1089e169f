#include "platform/ProgramFolder.h"

#include "util/TrailingSeparator.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// A relative folder is taken from the current directory once, here: the paths made from it stay
// where they are when the current directory changes later.
QString normalised(const QString &folder)
{
    QString native = QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absolutePath()));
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
