#include "storage/MonthLocks.h"

std::unique_lock<std::mutex> MonthLocks::lock(const QString &dbfile)
{
    std::mutex *month = nullptr;
    {
        const std::lock_guard<std::mutex> guard(guard_);
        month = &months_[dbfile];
    }
    return std::unique_lock<std::mutex>(*month);
}
