#include "platform/InstanceChannel.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <utility>

namespace {

// A local socket's path must fit in sockaddr_un (108 bytes on Linux, 104 elsewhere).
constexpr qsizetype LongestPath = 100;
// How long a peer may take to say what it wants.
constexpr int PeerWaitMs = 1000;

} // namespace

QString InstanceChannel::socketFor(const QString &programFolder)
{
    const QByteArray hash = QCryptographicHash::hash(
        QFile::encodeName(QDir(programFolder).absolutePath()), QCryptographicHash::Sha256)
                                .toHex()
                                .left(24);
#ifdef Q_OS_WIN
    // Windows: a local server is a named pipe, named without a folder; only its owner may open
    // it (UserAccessOption sets the pipe's security descriptor).
    return QStringLiteral("larkpage-%1").arg(QString::fromLatin1(hash));
#else
    const QString beside = QDir(programFolder).filePath(QStringLiteral("larkpage.socket"));
    if (QFile::encodeName(beside).size() <= LongestPath)
        return beside;
    // The runtime folder is the user's own (mode 0700); the temporary folder stands in for it.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(
        QStringLiteral("larkpage-%1.socket").arg(QString::fromLatin1(hash)));
#endif
}

InstanceChannel::InstanceChannel(QString socket, QObject *parent)
    : QObject(parent)
    , socket_(std::move(socket))
{
}

InstanceChannel::~InstanceChannel()
{
    // Closing removes the socket file.
    if (server_)
        server_->close();
}

bool InstanceChannel::listen()
{
    if (server_)
        return server_->isListening();
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socket_);
    if (!server_->listen(socket_))
        return false;
    connect(server_, &QLocalServer::newConnection, this, &InstanceChannel::accept);
    return true;
}

void InstanceChannel::accept()
{
    while (QLocalSocket *peer = server_->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { read(peer); });
        // A peer that says nothing in time is let go.
        QTimer::singleShot(PeerWaitMs, peer, [peer] { peer->abort(); });
        read(peer);
    }
}

void InstanceChannel::read(QLocalSocket *peer)
{
    const QByteArray wanted = request();
    const QByteArray arrived = peer->peek(wanted.size() + 1);
    if (arrived.size() < wanted.size()) {
        // Not all there yet; anything that is not the request's beginning never will be.
        if (!wanted.startsWith(arrived))
            peer->abort();
        return;
    }
    if (arrived != wanted) {
        peer->abort();
        return;
    }
    peer->readAll();
    peer->write(answer());
    peer->flush();
    peer->disconnectFromServer();
    Q_EMIT showRequested();
}

bool InstanceChannel::askToShow(const QString &socket, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket peer;
    peer.connectToServer(socket);
    if (!peer.waitForConnected(int(deadline.remainingTime())))
        return false;
    peer.write(request());
    if (!peer.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    QByteArray reply;
    const QByteArray expected = answer();
    while (reply.size() < expected.size()) {
        if (!peer.bytesAvailable() && !peer.waitForReadyRead(int(deadline.remainingTime())))
            return false;
        reply += peer.read(expected.size() - reply.size());
    }
    return reply == expected;
}
