#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

// Where a window stands and how large it is, as kept in the settings between runs, and the
// rules that bring a kept place back onto the screens there are now. No widgets.
struct WindowPlacement {
    QRect geometry; // the window's client area (without its frame), in the desktop's pixels
    bool maximized = false;

    friend bool operator==(const WindowPlacement &, const WindowPlacement &) = default;

    // "left,top,width,height", then ",max" for a maximised window.
    QString toText() const;
    // Nothing for a text that is not such a place or has no size.
    static std::optional<WindowPlacement> fromText(const QString &text);

    // The kept rectangle brought onto screen (the available area of the screen it lies on):
    // larger than the screen, it is shrunk to it, never below minimum; partly off the screen, it
    // is moved in.
    static QRect fitted(const QRect &kept, const QSize &minimum, const QRect &screen);
    // Of the screens' available areas, the one holding most of rect; nothing when rect lies on
    // none of them.
    static std::optional<QRect> screenOf(const QRect &rect, const QList<QRect> &screens);
    // A place for a window of size that does not cover owner: to its right, else to its left,
    // below or above, whichever fits on screen first; when none does, the side with the most
    // room, moved onto the screen.
    static QRect beside(const QRect &owner, const QSize &size, const QRect &screen);
};
