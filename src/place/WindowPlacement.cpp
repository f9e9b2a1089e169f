#include "place/WindowPlacement.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

// Between a window and the one it opens beside.
constexpr int Gap = 8;

int area(const QRect &rect)
{
    return rect.isEmpty() ? 0 : rect.width() * rect.height();
}

} // namespace

QString WindowPlacement::toText() const
{
    QString text = QStringLiteral("%1,%2,%3,%4")
                       .arg(geometry.x())
                       .arg(geometry.y())
                       .arg(geometry.width())
                       .arg(geometry.height());
    if (maximized)
        text += QStringLiteral(",max");
    return text;
}

std::optional<WindowPlacement> WindowPlacement::fromText(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4 && !(parts.size() == 5 && parts[4].trimmed() == QLatin1String("max")))
        return std::nullopt;
    std::array<int, 4> numbers {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    return WindowPlacement { QRect(numbers[0], numbers[1], numbers[2], numbers[3]),
        parts.size() == 5 };
}

QRect WindowPlacement::fitted(const QRect &kept, const QSize &minimum, const QRect &screen)
{
    const int width = std::max(std::min(kept.width(), screen.width()), minimum.width());
    const int height = std::max(std::min(kept.height(), screen.height()), minimum.height());
    // Moved in from the right and bottom first, so that a window larger than the screen keeps
    // its top left corner (and its title bar) on it.
    const int left = std::max(std::min(kept.x(), screen.x() + screen.width() - width), screen.x());
    const int top = std::max(std::min(kept.y(), screen.y() + screen.height() - height), screen.y());
    return QRect(left, top, width, height);
}

std::optional<QRect> WindowPlacement::screenOf(const QRect &rect, const QList<QRect> &screens)
{
    std::optional<QRect> best;
    int bestArea = 0;
    for (const QRect &screen : screens) {
        const int shared = area(screen.intersected(rect));
        if (shared > bestArea) {
            best = screen;
            bestArea = shared;
        }
    }
    return best;
}

QRect WindowPlacement::beside(const QRect &owner, const QSize &size, const QRect &screen)
{
    const std::array<QRect, 4> sides {
        QRect(QPoint(owner.right() + 1 + Gap, owner.top()), size),
        QRect(QPoint(owner.left() - Gap - size.width(), owner.top()), size),
        QRect(QPoint(owner.left(), owner.bottom() + 1 + Gap), size),
        QRect(QPoint(owner.left(), owner.top() - Gap - size.height()), size),
    };
    for (const QRect &side : sides) {
        if (screen.contains(side))
            return side;
    }
    // None fits whole: the side that keeps most of the window on screen, moved in.
    const QRect *most = &sides[0];
    for (const QRect &side : sides) {
        if (area(screen.intersected(side)) > area(screen.intersected(*most)))
            most = &side;
    }
    return fitted(*most, QSize(), screen);
}
