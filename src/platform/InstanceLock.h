#pragma once

#include <QString>

// A lock file that keeps a second copy of the program off the same folder. The lock is an
// flock() on the file, which the kernel lets go of when the process ends however it ends: a
// lock left by a crash is never in the way, and taking one writes nothing that must reach the
// disk. The file names the holder's process the way QLockFile does, and a QLockFile on the
// same file and this lock keep each other out. On Windows LockFileEx takes flock's place.
class InstanceLock {
public:
    enum class Result {
        Locked, // ours until unlock() or the end of this object or the process
        HeldByOther, // another process (or another lock in this one) holds it
        Unavailable, // no lock can be made there (a missing or read-only folder, say)
    };

    explicit InstanceLock(QString path);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    Result tryLock();
#ifdef Q_OS_WIN
    bool isLocked() const
    {
        return file_ != nullptr;
    }
#else
    bool isLocked() const
    {
        return fd_ >= 0;
    }
#endif
    // Removes the file, then lets go of the lock.
    void unlock();

private:
    QString path_;
#ifdef Q_OS_WIN
    void *file_ = nullptr; // the open lock file's handle
#else
    int fd_ = -1;
#endif
};
