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
    connect(
        qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { end(); });
#endif
}

void SessionEnd::end()
{
    // A second request while the first one's closing steps wait for a message box changes
    // nothing.
    if (ending_)
        return;
    ending_ = true;
    const bool closed = !window_ || window_->close();
    ending_ = false;
    if (closed)
        QCoreApplication::quit();
}
