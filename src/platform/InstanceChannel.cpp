#include "platform/InstanceChannel.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <utility>

#ifdef Q_OS_WIN
#include <QLocalServer>
#include <QLocalSocket>
#else
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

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

#ifdef Q_OS_WIN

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

#else

namespace {

#ifdef MSG_NOSIGNAL
constexpr int NoSignal = MSG_NOSIGNAL;
#else
constexpr int NoSignal = 0;
#endif

// The socket's address; false when its path does not fit.
bool addressOf(const QString &socket, sockaddr_un &address)
{
    const QByteArray path = QFile::encodeName(socket);
    std::memset(&address, 0, sizeof address);
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// A stream socket that never blocks and is not inherited by child processes.
bool makeNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0
        && ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

int newSocket()
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && !makeNonBlocking(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Closes its descriptor when it goes.
struct OwnedFd {
    int fd;
    ~OwnedFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Waits until fd is ready for events or the deadline passes; true when ready.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd polled { fd, events, 0 };
        const int ready = ::poll(&polled, 1, int(deadline.remainingTime()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

// A copy that connected: what it has sent so far, until the request is whole, wrong or late.
class InstanceChannel::Peer : public QObject {
public:
    Peer(int fd, InstanceChannel *channel)
        : QObject(channel)
        , fd_(fd)
        , channel_(channel)
        , readable_(fd, QSocketNotifier::Read, this)
    {
        connect(&readable_, &QSocketNotifier::activated, this, [this] { read(); });
        // A peer that says nothing in time is let go.
        QTimer::singleShot(PeerWaitMs, this, [this] { drop(); });
    }
    ~Peer() override
    {
        readable_.setEnabled(false);
        ::close(fd_);
    }

    void read()
    {
        const QByteArray wanted = request();
        bool ended = false;
        for (;;) {
            char piece[64];
            const ssize_t got = ::recv(fd_, piece, sizeof piece, 0);
            if (got > 0) {
                arrived_.append(piece, got);
                if (arrived_.size() > wanted.size())
                    return drop();
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return drop();
            ended = got == 0;
            break;
        }
        if (arrived_ == wanted) {
            // Six bytes into an empty socket buffer: the send does not fall short.
            const QByteArray reply = answer();
            static_cast<void>(::send(fd_, reply.constData(), size_t(reply.size()), NoSignal));
            drop();
            Q_EMIT channel_->showRequested();
            return;
        }
        // Anything that is not the request's beginning never will be.
        if (ended || !wanted.startsWith(arrived_))
            drop();
    }

private:
    void drop()
    {
        readable_.setEnabled(false);
        deleteLater();
    }

    const int fd_;
    InstanceChannel *const channel_;
    QSocketNotifier readable_;
    QByteArray arrived_;
};

InstanceChannel::~InstanceChannel()
{
    if (listener_ < 0)
        return;
    delete incoming_;
    ::close(listener_);
    // The socket's file goes with the copy that listened on it.
    ::unlink(QFile::encodeName(socket_).constData());
}

bool InstanceChannel::listen()
{
    if (listener_ >= 0)
        return true;
    sockaddr_un address;
    if (!addressOf(socket_, address))
        return false;
    OwnedFd fd { newSocket() };
    if (fd.fd < 0)
        return false;
    // One left behind by a copy that crashed; the lock says no copy runs.
    ::unlink(address.sun_path);
    if (::bind(fd.fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return false;
    // Only the folder's owner may connect; nobody can before listen() below.
    if (::chmod(address.sun_path, S_IRWXU) != 0 || ::listen(fd.fd, 8) != 0) {
        ::unlink(address.sun_path);
        return false;
    }
    listener_ = std::exchange(fd.fd, -1);
    incoming_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(incoming_, &QSocketNotifier::activated, this, &InstanceChannel::accept);
    return true;
}

void InstanceChannel::accept()
{
    for (;;) {
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        if (!makeNonBlocking(fd)) {
            ::close(fd);
            continue;
        }
        (new Peer(fd, this))->read();
    }
}

bool InstanceChannel::askToShow(const QString &socket, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    sockaddr_un address;
    if (!addressOf(socket, address))
        return false;
    const OwnedFd fd { newSocket() };
    if (fd.fd < 0)
        return false;
    const auto *to = reinterpret_cast<const sockaddr *>(&address);
    while (::connect(fd.fd, to, sizeof address) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EINPROGRESS) {
            int failure = 0;
            socklen_t length = sizeof failure;
            if (!waitFor(fd.fd, POLLOUT, deadline)
                || ::getsockopt(fd.fd, SOL_SOCKET, SO_ERROR, &failure, &length) != 0
                || failure != 0)
                return false;
            break;
        }
        // A full queue of waiting connections: try again shortly, within the time given.
        if (errno != EAGAIN || deadline.hasExpired())
            return false;
        ::poll(nullptr, 0, 5);
    }

    const QByteArray sent = request();
    qsizetype written = 0;
    while (written < sent.size()) {
        const ssize_t done
            = ::send(fd.fd, sent.constData() + written, size_t(sent.size() - written), NoSignal);
        if (done >= 0)
            written += done;
        else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!waitFor(fd.fd, POLLOUT, deadline))
                return false;
        } else if (errno != EINTR)
            return false;
    }

    const QByteArray expected = answer();
    QByteArray reply;
    while (reply.size() < expected.size()) {
        char piece[16];
        const ssize_t got = ::recv(fd.fd, piece,
            size_t(std::min<qsizetype>(sizeof piece, expected.size() - reply.size())), 0);
        if (got > 0)
            reply.append(piece, got);
        else if (got == 0)
            return false;
        else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!waitFor(fd.fd, POLLIN, deadline))
                return false;
        } else if (errno != EINTR)
            return false;
    }
    return reply == expected;
}

#endif
