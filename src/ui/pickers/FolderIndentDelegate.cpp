#include "ui/pickers/FolderIndentDelegate.h"

namespace {

int indentOf(const QModelIndex &index)
{
    return index.data(FolderIndentDelegate::DepthRole).toInt() * FolderIndentDelegate::IndentPixels;
}

} // namespace

void FolderIndentDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem indented(option);
    indented.rect.adjust(indentOf(index), 0, 0, 0);
    QStyledItemDelegate::paint(painter, indented, index);
}

QSize FolderIndentDelegate::sizeHint(
    const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QStyledItemDelegate::sizeHint(option, index) + QSize(indentOf(index), 0);
}
