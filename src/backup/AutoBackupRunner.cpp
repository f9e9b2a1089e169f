#include "backup/AutoBackupRunner.h"

#include "util/LarkError.h"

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
        // An automatic backup that fails leaves nothing behind; tomorrow's tries again. The
        // user is told once where and why: now, or at the next start.
        QString failure;
        try {
            if (backup_.due(now.date()))
                backup_.run(now, password);
        } catch (const LarkError &error) {
            failure = error.description();
        } catch (const std::exception &error) {
            failure = QString::fromStdString(error.what());
        }
        if (!failure.isEmpty()) {
            const QString message
                = QStringLiteral("自動バックアップができませんでした。\n") + failure;
            backup_.noteFailure(message);
            const std::lock_guard<std::mutex> lock(failedMutex_);
            if (failed_)
                failed_(message);
        }
        if (finished_)
            finished_();
        running_ = false;
    });
}

void AutoBackupRunner::setFailed(std::function<void(const QString &)> failed)
{
    const std::lock_guard<std::mutex> lock(failedMutex_);
    failed_ = std::move(failed);
}

void AutoBackupRunner::wait()
{
    if (worker_.joinable())
        worker_.join();
}
