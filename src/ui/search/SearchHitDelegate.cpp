#include "ui/search/SearchHitDelegate.h"

#include "ui/search/SearchResultModel.h"

#include <QApplication>
#include <QPainter>
#include <QPoint>
#include <QTextLayout>

namespace {

const QColor MarkBackground(0xFF, 0xF0, 0x80);

} // namespace

void SearchHitDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    item.text.clear();
    QStyle *style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    const QString day = index.data(SearchResultModel::DayTextRole).toString();
    const QString line = index.data(SearchResultModel::LineRole).toString();
    const QString text = day + QStringLiteral("  ") + line;
    const qsizetype lineStart = text.size() - line.size();

    QList<QTextLayout::FormatRange> formats;
    for (const QPoint &mark : index.data(SearchResultModel::MarksRole).value<QList<QPoint>>()) {
        QTextLayout::FormatRange range;
        range.start = int(lineStart) + mark.x();
        range.length = mark.y();
        range.format.setFontWeight(QFont::Bold);
        range.format.setBackground(MarkBackground);
        range.format.setForeground(QColor(Qt::black));
        formats.append(range);
    }

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget)
                           .adjusted(2, 0, -2, 0);
    QTextLayout layout(text, item.font);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(textOption);
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    layout.endLayout();

    painter->save();
    painter->setClipRect(area);
    const bool selected = item.state & QStyle::State_Selected;
    painter->setPen(item.palette.color(
        QPalette::Normal, selected ? QPalette::HighlightedText : QPalette::Text));
    const qreal top = area.top() + (area.height() - textLine.height()) / 2;
    layout.draw(painter, QPointF(area.left(), top));
    painter->restore();
}
