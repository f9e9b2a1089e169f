#include "platform/InstanceLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <utility>

#ifdef Q_OS_WIN

#include "platform/WindowsFiles.h"

namespace {

QByteArray holderLines()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n'
        + QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8()
        + '\n';
}

// The byte locked lies past any content, so that a QLockFile can still read who holds it.
constexpr DWORD LockedOffsetHigh = 1;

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
    // Shared for reading and writing, not for deleting: the name keeps leading to this file
    // while it is open. A QLockFile, which shares reading only, keeps this open out.
    const HANDLE file = ::CreateFileW(WindowsFiles::wide(path_), GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION
            ? Result::HeldByOther
            : Result::Unavailable;
    }
    OVERLAPPED at {};
    at.OffsetHigh = LockedOffsetHigh;
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD code = ::GetLastError();
        ::CloseHandle(file);
        return code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING ? Result::HeldByOther
                                                                        : Result::Unavailable;
    }
    // What an earlier holder wrote gives way to this process; should the note fail, the lock
    // holds all the same.
    const QByteArray lines = holderLines();
    DWORD written = 0;
    const bool noted = ::SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 && ::SetEndOfFile(file)
        && ::WriteFile(file, lines.constData(), DWORD(lines.size()), &written, nullptr);
    static_cast<void>(noted);
    file_ = file;
    return Result::Locked;
}

void InstanceLock::unlock()
{
    if (!isLocked())
        return;
    // Closed first, since an open file cannot be deleted here; a copy that took the lock in
    // between has the file open, so the delete leaves it alone.
    ::CloseHandle(static_cast<HANDLE>(std::exchange(file_, nullptr)));
    ::DeleteFileW(WindowsFiles::wide(path_));
}

#else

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

#endif
