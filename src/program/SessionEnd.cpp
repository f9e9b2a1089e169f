#include "program/SessionEnd.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QWidget>

SessionEnd::SessionEnd(QWidget *window, QObject *parent)
    : QObject(parent)
    , window_(window)
{
    connect(&signals_, &TerminationSignals::endRequested, this, &SessionEnd::end);
#ifndef QT_NO_SESSIONMANAGER
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        // The closing steps may ask the user (a failed save's message): leave for it asked
        // first, or Windows' session end keeps the user's input from the window meanwhile.
        static_cast<void>(manager.allowsInteraction());
        // A window that stays tells the session manager so, as its text would be lost.
        if (!end())
            manager.cancel();
    });
#endif
}

bool SessionEnd::end()
{
    // A second request while the first one's closing steps wait for a message box changes
    // nothing.
    if (ending_)
        return true;
    ending_ = true;
    const bool closed = !window_ || window_->close();
    ending_ = false;
    if (closed)
        QCoreApplication::quit();
    return closed;
}
