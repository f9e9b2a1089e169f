#pragma once

#include <csignal>
#include <sys/resource.h>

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
