#include "ui/ProgramIcon.h"

#include <QPainter>

QPixmap ProgramIcon::pixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, size);
    return pixmap;
}

QIcon ProgramIcon::icon()
{
    QIcon icon;
    for (int size : { 16, 32, 48 })
        icon.addPixmap(pixmap(size));
    return icon;
}

void ProgramIcon::paint(QPainter &painter, int size)
{
    // Drawn on a 32-unit grid and scaled, so each size keeps the same proportions.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, size != 32);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QColor(64, 64, 128));
    painter.setBrush(Qt::white);
    painter.drawRect(5, 3, 22, 26);
    painter.fillRect(6, 4, 21, 6, QColor(200, 48, 48));
    painter.setPen(QColor(128, 128, 192));
    for (int y = 14; y <= 26; y += 4)
        painter.drawLine(9, y, 23, y);
    painter.restore();
}
