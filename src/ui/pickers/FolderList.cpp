#include "ui/pickers/FolderList.h"

#include "ui/pickers/FolderIndentDelegate.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

namespace {

constexpr int PathRole = Qt::UserRole;

// The folders from the root down to folder itself, each as a full path with "/" separators.
QStringList chainOf(const QString &folder)
{
    QStringList chain;
    QDir dir(folder);
    chain.prepend(dir.absolutePath());
    while (!dir.isRoot() && dir.cdUp())
        chain.prepend(dir.absolutePath());
    return chain;
}

QString displayName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? QDir::toNativeSeparators(path) : name;
}

} // namespace

FolderList::FolderList(QWidget *parent)
    : QListWidget(parent)
{
    setItemDelegate(new FolderIndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A deep folder's name is never cut short in the narrow list: it can be scrolled to, and
    // its row's tip names the whole folder.
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Opening is ours alone: a double click or Enter, whatever the style says about single clicks.
    connect(this, &QListWidget::itemDoubleClicked, this,
        [this](QListWidgetItem *item) { openRowAt(row(item)); });
}

QString FolderList::path() const
{
    return path_;
}

QString FolderList::folderAt(int row) const
{
    const QListWidgetItem *it = item(row);
    return it ? QDir::toNativeSeparators(it->data(PathRole).toString()) : QString();
}

bool FolderList::canList(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable())
        return false;
#ifdef Q_OS_UNIX
    // Listing the subfolders needs the right to enter the folder too.
    if (!info.isExecutable())
        return false;
#endif
    return true;
}

bool FolderList::setPath(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString absolute
        = QDir::cleanPath(QDir::current().absoluteFilePath(QDir::fromNativeSeparators(folder)));
    if (!canList(absolute))
        return false;

    const QStringList chain = chainOf(absolute);
    const QFileInfoList subfolders = QDir(absolute).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);

    clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (int depth = 0; depth < chain.size(); ++depth) {
        auto *row = new QListWidgetItem(openIcon, displayName(chain.at(depth)), this);
        row->setData(PathRole, chain.at(depth));
        row->setToolTip(QDir::toNativeSeparators(chain.at(depth)));
        row->setData(FolderIndentDelegate::DepthRole, depth);
    }
    openRow_ = int(chain.size()) - 1;
    for (const QFileInfo &sub : subfolders) {
        auto *row = new QListWidgetItem(closedIcon, sub.fileName(), this);
        row->setData(PathRole, sub.absoluteFilePath());
        row->setToolTip(QDir::toNativeSeparators(sub.absoluteFilePath()));
        row->setData(FolderIndentDelegate::DepthRole, chain.size());
    }
    setCurrentRow(openRow_);

    const QString previous = path_;
    path_ = QDir::toNativeSeparators(chain.constLast());
    if (path_ != previous)
        Q_EMIT pathChanged(path_);
    return true;
}

void FolderList::openRowAt(int row)
{
    const QString folder = folderAt(row);
    if (!folder.isEmpty())
        setPath(folder);
}

void FolderList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openRowAt(currentRow());
        // Enter opens a folder here; it must not also press a dialog's default button.
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}
