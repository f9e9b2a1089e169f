#pragma once

#include <QtGlobal>

#include <csignal>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

#ifdef Q_OS_WIN
// Windows has no limit on the size of the files a process writes: active() is false and the
// tests that need a short write skip there.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64) { }
    bool active() const { return false; }
};
#else
// Lowers the largest file this process may write while it lives, so that a write comes out
// short even for root (for whom a read-only folder is no obstacle). Nothing else should write
// to a file meanwhile: the test's own output included.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool active() const { return active_; }

private:
    rlimit saved_ {};
    void (*previousHandler_)(int) = nullptr;
    bool active_ = false;
};
#endif
