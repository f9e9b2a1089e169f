#include "ui/place/WindowPlace.h"

#include "app/ini.h"
#include "place/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

QRect primaryArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

WindowPlace::WindowPlace(QWidget *window, const ini &settings, const QWidget *owner)
    : QObject(window)
    , window_(window)
    , settings_(settings)
    , owner_(owner ? owner : window)
{
}

void WindowPlace::keep(QWidget *window, const ini &settings, const QWidget *owner)
{
    auto *place = new WindowPlace(window, settings, owner);
    place->restore(owner);
    window->installEventFilter(place);
}

QString WindowPlace::key(const QWidget *window)
{
    return window->objectName();
}

void WindowPlace::restore(const QWidget *owner)
{
    const std::optional<WindowPlacement> kept
        = WindowPlacement::fromText(settings_.iniread(section(), key(window_)));
    if (kept) {
        // On the screen it was on, if that is still there; else on the main screen.
        const QRect screen
            = WindowPlacement::screenOf(kept->geometry, availableAreas()).value_or(primaryArea());
        window_->setGeometry(WindowPlacement::fitted(
            kept->geometry, window_->minimumSize().expandedTo(window_->minimumSizeHint()), screen));
        if (kept->maximized)
            window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
        return;
    }
    if (!owner || !owner->isVisible())
        return;
    const QSize size
        = window_->testAttribute(Qt::WA_Resized) ? window_->size() : window_->sizeHint();
    const QRect screen = WindowPlacement::screenOf(owner->frameGeometry(), availableAreas())
                             .value_or(primaryArea());
    window_->move(WindowPlacement::beside(owner->frameGeometry(), size, screen).topLeft());
}

void WindowPlace::store() const
{
    if (!owner_)
        return;
    const bool maximized = window_->isMaximized();
    const WindowPlacement placement { maximized ? window_->normalGeometry() : window_->geometry(),
        maximized };
    const QString text = placement.toText();
    if (settings_.iniread(section(), key(window_)) == text)
        return;
    // A place that cannot be kept costs only the place: the next start opens as on a first.
    static_cast<void>(settings_.iniwrite(section(), key(window_), text));
}

bool WindowPlace::eventFilter(QObject *watched, QEvent *event)
{
    // Closing hides the window; a hide the user makes on the desktop (minimising) does not count.
    if (watched == window_ && event->type() == QEvent::Hide && !event->spontaneous())
        store();
    return QObject::eventFilter(watched, event);
}
