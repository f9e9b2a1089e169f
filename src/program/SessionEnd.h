#pragma once

#include "platform/TerminationSignals.h"

#include <QObject>
#include <QPointer>

class QWidget;

// Ends the program through the main window's own closing steps (the entry saved as a close
// saves it; a failed save written to a recovery file and reported) when the system asks it to
// end: a termination signal, or the desktop's session manager before a logout. A window that
// keeps its close refused (a text that could be put nowhere stays on screen) keeps the program
// running, as when the user closes it, and a session manager is told that the session's end
// is refused.
class SessionEnd : public QObject {
    Q_OBJECT
public:
    explicit SessionEnd(QWidget *window, QObject *parent = nullptr);

    // Closes the window, then leaves the event loop. False when the window stays.
    bool end();

private:
    QPointer<QWidget> window_;
    TerminationSignals signals_;
    bool ending_ = false;
};
