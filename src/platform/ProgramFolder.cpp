#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString normalised(const QString &folder)
{
    QString native = QDir::toNativeSeparators(QDir::cleanPath(folder));
    return native;
}

} // namespace

ProgramFolder::ProgramFolder() : path_(normalised(QCoreApplication::applicationDirPath())) {}

ProgramFolder::ProgramFolder(const QString &folder) : path_(normalised(folder)) {}

QString ProgramFolder::path() const { return path_; }

QString ProgramFolder::pathWithSeparator() const
{
    const QChar sep = QDir::separator();
    return path_.endsWith(sep) ? path_ : path_ + sep;
}

QString ProgramFolder::filePath(const QString &name) const { return pathWithSeparator() + name; }
