#pragma once

#include "backup/AutoBackup.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class MonthFiles;

// Starts the daily automatic backup after a save, on a thread of its own with its own
// connections, so the day switch never waits for it; the month locks keep it away from a save
// of the same month. At most one runs at a time; the program's end waits for it.
class AutoBackupRunner {
public:
    explicit AutoBackupRunner(const MonthFiles &files, bool enabled = true)
        : backup_(files)
        , enabled_(enabled)
    {
    }
    ~AutoBackupRunner() { wait(); }
    AutoBackupRunner(const AutoBackupRunner &) = delete;
    AutoBackupRunner &operator=(const AutoBackupRunner &) = delete;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Where the password of the automatic backups comes from, asked on the caller's thread
    // before a backup starts: "" for none; nothing when one is set but cannot be had, and the
    // day's backup is then left out rather than made in the clear.
    void setPasswordSource(std::function<std::optional<QString>()> source)
    {
        passwordSource_ = std::move(source);
    }
    // Called after every save: at the first save of a calendar day that has no automatic backup
    // yet, starts one. A failure is noted for the user (AutoBackup::noteFailure) and passed to
    // the failed callback; the next day tries again.
    void afterSave(const QDateTime &now);
    // Waits until the backup under way, if any, has ended.
    void wait();
    // Called on the backup's thread when it ends (tests watch it).
    void setFinished(std::function<void()> finished) { finished_ = std::move(finished); }

    // Called on the backup's thread with the message of a failed backup (where and why); the
    // note stays until the receiver takes it (AutoBackup::takeFailure).
    void setFailed(std::function<void(const QString &)> failed);

    const AutoBackup &backup() const { return backup_; }

private:
    AutoBackup backup_;
    bool enabled_;
    QDate checked_; // the day the check was last made
    std::thread worker_;
    std::atomic<bool> running_ = false;
    std::function<void()> finished_;
    std::function<std::optional<QString>()> passwordSource_;
    std::mutex failedMutex_;
    std::function<void(const QString &)> failed_;
};
