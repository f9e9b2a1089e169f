#include "backup/AutoBackupRunner.h"

#include "backup/BackupError.h"

#include <exception>

void AutoBackupRunner::afterSave(const QDateTime &now)
{
    if (!enabled_ || running_ || checked_ == now.date())
        return;
    checked_ = now.date();
    const std::optional<QString> password
        = passwordSource_ ? passwordSource_() : std::optional<QString>(QString());
    if (!password)
        return;
    wait();
    running_ = true;
    worker_ = std::thread([this, now, password = *password] {
        try {
            if (backup_.due(now.date()))
                backup_.run(now, password);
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
