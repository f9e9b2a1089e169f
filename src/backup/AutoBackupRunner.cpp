#include "backup/AutoBackupRunner.h"

#include "backup/BackupError.h"

#include <exception>

void AutoBackupRunner::afterSave(const QDateTime &now)
{
    if (!enabled_ || running_ || checked_ == now.date())
        return;
    checked_ = now.date();
    wait();
    running_ = true;
    worker_ = std::thread([this, now] {
        try {
            if (backup_.due(now.date()))
                backup_.run(now);
        } catch (const std::exception &) {
            // An automatic backup that fails leaves nothing behind; tomorrow's tries again.
        }
        if (finished_)
            finished_();
        running_ = false;
    });
}

void AutoBackupRunner::wait()
{
    if (worker_.joinable())
        worker_.join();
}
