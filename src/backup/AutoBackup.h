#pragma once

#include "backup/BackupWriter.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class MonthFiles;

// The daily automatic backup into "backup" under the program's folder: at the first save of a
// calendar day, a complete backup (every month with its versions, the settings, the templates
// and the page template) under a name of its own ("auto-yyyyMMdd-hhmmss.zip"), recorded in
// "autobackup.txt" beside the settings. Only the files it recorded are ever removed: all but the
// newest Kept. A manual backup kept in the same folder, and files of any other name or of a
// folder "backup" links to that it did not write, stay.
class AutoBackup {
public:
    static constexpr int Kept = 7;

    explicit AutoBackup(const MonthFiles &files)
        : files_(files)
    {
    }

    // The folder "backup" under the program's folder.
    QString folder() const;
    // True when no automatic backup was made on today's date yet.
    bool due(const QDate &today) const;
    // Backs up the whole diary, records the file, then removes the recorded automatic backups
    // but the newest Kept. Throws BackupError. With a password (not empty) the backup is
    // encrypted with it.
    BackupResult run(const QDateTime &now, const QString &password = {}) const;

    // The names of the files the automatic backup wrote and has not removed, oldest first.
    QStringList recorded() const;

    // A failed automatic backup leaves its message here until the user has been told: at once
    // when the program still runs, or at the next start.
    void noteFailure(const QString &message) const;
    // The message of a failure the user has not been told of, removed as it is taken.
    std::optional<QString> takeFailure() const;

    // "autobackup.txt" and "autobackup-failed.txt" beside the settings.
    QString recordFile() const;
    QString failureFile() const;

private:
    void record(const QStringList &names) const;

    const MonthFiles &files_;
};
