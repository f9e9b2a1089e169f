#pragma once

#include <QStyledItemDelegate>

// Paints a found entry's row: the day, then the line with the search words marked (bold on a
// light yellow ground), on the view's own background and selection.
class SearchHitDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
};
