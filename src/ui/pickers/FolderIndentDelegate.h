#pragma once

#include <QStyledItemDelegate>

// Draws each row of the folder list indented by its depth, so the chain from the root to the
// open folder reads as a path and the subfolders sit below the open folder.
class FolderIndentDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int DepthRole = Qt::UserRole + 1;
    static constexpr int IndentPixels = 12;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
