#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the system's requests to end the program (SIGTERM from a logout or a shutdown, SIGHUP
// when its terminal goes away, SIGINT from Ctrl+C) into a Qt signal handled in the event loop,
// so that the program ends through its own closing steps instead of at once. The handler only
// writes the signal's number into a socket pair, the one thing a signal handler may safely do;
// the event loop reads it (on Windows: the console's requests, see the source). One object at a
// time; destroyed, it gives the signals back their default action.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // False when the handlers could not be installed: the signals then end the program at once.
    bool active() const { return active_; }

Q_SIGNALS:
    // The system asked the program to end; signalNumber says how.
    void endRequested(int signalNumber);

private:
    void readPending();

    QSocketNotifier *notifier_ = nullptr;
    bool active_ = false;
};
