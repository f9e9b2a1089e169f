#pragma once

#include <QObject>
#include <QString>

#ifdef Q_OS_WIN
class QLocalServer;
class QLocalSocket;
#else
class QSocketNotifier;
#endif

// How a second start on a program folder reaches the copy already running there: a local socket
// beside the folder's lock, open to the folder's owner only. The running copy listens; a second
// start asks it to bring its window forward and ends. What arrives is checked, never trusted:
// only the one request, whole and in time, is answered; anything else is dropped.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    // The socket for the program folder: "larkpage.socket" in it, or, where that path is too long
    // for a local socket, a name made from the folder's path in the user's runtime folder (on
    // Windows, a pipe of that name).
    static QString socketFor(const QString &programFolder);

    explicit InstanceChannel(QString socket, QObject *parent = nullptr);
    ~InstanceChannel() override;

    // For the copy that holds the folder's lock: listens on the socket. One left behind by a
    // copy that crashed is removed first (the lock says no copy runs). False when it cannot
    // listen; the program runs all the same, and a second start then says the program runs.
    bool listen();

    // For a second start: asks the running copy to come forward. True when it answered within
    // timeoutMs; false when nothing listens or no answer came in time.
    static bool askToShow(const QString &socket, int timeoutMs = 1000);

    // The one request and its answer.
    static QByteArray request() { return QByteArrayLiteral("larkpage show\n"); }
    static QByteArray answer() { return QByteArrayLiteral("shown\n"); }

Q_SIGNALS:
    // A second start asked for the window.
    void showRequested();

private:
    void accept();

    QString socket_;
#ifdef Q_OS_WIN
    void read(QLocalSocket *peer);

    QLocalServer *server_ = nullptr;
#else
    // A socket of the system's own, not Qt Network's: that module and the libraries it brings
    // would be loaded at every start for these few bytes.
    class Peer;

    int listener_ = -1;
    QSocketNotifier *incoming_ = nullptr;
#endif
};
