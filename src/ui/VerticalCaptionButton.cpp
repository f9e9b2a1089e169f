#include "ui/VerticalCaptionButton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

QRect VerticalCaptionButton::captionRoom() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    // Turned a quarter: the button's height is the caption's length.
    return QRect(0, 0, height() - 2 * frame, width() - 2 * frame);
}

void VerticalCaptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    // The caption, read from top to bottom, centred in the frame.
    painter.translate(width(), 0);
    painter.rotate(90);
    const QRect room(0, 0, height(), width());
    painter.setFont(font());
    style()->drawItemText(&painter, room, Qt::AlignCenter, option.palette, isEnabled(), caption,
        QPalette::ButtonText);
}
