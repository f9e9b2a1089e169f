#include "ui/pickers/FileList.h"

#include <QDir>
#include <QFileInfo>

FileList::FileList(QWidget *parent)
    : QListWidget(parent)
    , patterns_ { QStringLiteral("*") }
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FileList::setPattern(const QString &patterns)
{
    QStringList list;
    for (const QString &part : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            list << trimmed;
    }
    patterns_ = list.isEmpty() ? QStringList { QStringLiteral("*") } : list;
    if (!path_.isEmpty())
        setPath(path_);
}

QString FileList::path() const
{
    return path_;
}

bool FileList::setPath(const QString &folder)
{
    clear();
    const QString absolute = folder.isEmpty()
        ? QString()
        : QDir::cleanPath(QDir::current().absoluteFilePath(QDir::fromNativeSeparators(folder)));
    const QFileInfo info(absolute);
    if (absolute.isEmpty() || !info.isDir() || !info.isReadable()) {
        path_.clear();
        return false;
    }
    path_ = QDir::toNativeSeparators(absolute);
    const QStringList names = QDir(absolute).entryList(
        patterns_, QDir::Files, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    addItems(names);
    return true;
}

QString FileList::selectedFileName() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.constFirst()->text();
}
