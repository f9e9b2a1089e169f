#pragma once

#include <QObject>

class QWidget;

// For the start-up measurement: the first paint of the watched window prints
// "first-shown <nanoseconds since the epoch>" on standard output, then "peak-kb <peak resident
// memory so far>" where the system tells it, and ends the event loop.
class StartupProbe : public QObject {
    Q_OBJECT
public:
    // Watches window; the probe lives as long as the window.
    static void watch(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    bool seen_ = false;
};
