#include "platform/InstanceLock.h"

#ifdef Q_OS_WIN
// Windows: LockFileEx on the lock file, which the system also lets go of when the process ends,
// takes the place of flock here.
#error "InstanceLock has no Windows implementation yet"
#endif

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The holder's process, application and host, one a line, as QLockFile writes them.
QByteArray holderLines()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n'
        + QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8()
        + '\n';
}

bool sameFile(int fd, const QByteArray &name)
{
    struct stat opened { };
    struct stat named { };
    return ::fstat(fd, &opened) == 0 && ::stat(name.constData(), &named) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

InstanceLock::InstanceLock(QString path)
    : path_(std::move(path))
{
}

InstanceLock::~InstanceLock()
{
    unlock();
}

InstanceLock::Result InstanceLock::tryLock()
{
    if (isLocked())
        return Result::Locked;
    const QByteArray name = QFile::encodeName(path_);
    // A holder removes the file before it lets go: a lock won on a file that is no longer the
    // one the name leads to guards nothing, so the name is opened again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return Result::Unavailable;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            return held ? Result::HeldByOther : Result::Unavailable;
        }
        if (!sameFile(fd, name)) {
            ::close(fd);
            continue;
        }
        // What an earlier holder wrote gives way to this process; should the note fail, the
        // lock holds all the same.
        const QByteArray lines = holderLines();
        const bool noted = ::ftruncate(fd, 0) == 0
            && ::write(fd, lines.constData(), size_t(lines.size())) == lines.size();
        static_cast<void>(noted);
        fd_ = fd;
        return Result::Locked;
    }
    return Result::Unavailable;
}

void InstanceLock::unlock()
{
    if (!isLocked())
        return;
    ::unlink(QFile::encodeName(path_).constData());
    ::close(std::exchange(fd_, -1));
}
