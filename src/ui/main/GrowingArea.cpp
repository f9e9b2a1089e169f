#include "ui/main/GrowingArea.h"

#include <QResizeEvent>

GrowingArea::GrowingArea(const QSize &laidOut, QWidget *parent)
    : QWidget(parent)
    , laidOut_(laidOut)
{
    setMinimumSize(laidOut);
    resize(laidOut);
}

void GrowingArea::setGrowing(QWidget *child)
{
    growing_ = child;
    const QRect laid = child->geometry();
    gap_ = QSize(
        laidOut_.width() - laid.x() - laid.width(), laidOut_.height() - laid.y() - laid.height());
}

void GrowingArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!growing_)
        return;
    const QPoint corner = growing_->pos();
    growing_->setGeometry(corner.x(), corner.y(), width() - corner.x() - gap_.width(),
        height() - corner.y() - gap_.height());
}
