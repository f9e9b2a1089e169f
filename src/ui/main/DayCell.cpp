#include "ui/main/DayCell.h"

#include <QPainter>

#include <algorithm>

DayCell::DayCell(QWidget *parent)
    : ClickableLabel(parent)
{
}

void DayCell::setMarked(bool marked)
{
    if (marked_ == marked)
        return;
    marked_ = marked;
    update();
}

void DayCell::paintEvent(QPaintEvent *event)
{
    ClickableLabel::paintEvent(event);
    if (!marked_ || text().isEmpty())
        return;
    // Under the centred number: as wide as the digits less a pixel each side, two pixels below
    // the baseline, inside the border.
    const QRect area = contentsRect();
    const QFontMetrics metrics(font());
    const int width = std::max(2, metrics.horizontalAdvance(text()) - 2);
    const int baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    const int y = std::min(baseline + 2, area.bottom() - 1);
    QPainter painter(this);
    painter.fillRect(QRect(area.left() + (area.width() - width) / 2, y, width, 2),
        palette().color(QPalette::WindowText));
}
