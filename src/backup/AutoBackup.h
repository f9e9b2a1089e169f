#pragma once

#include "backup/BackupWriter.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class MonthFiles;

// The daily automatic backup into "backup" under the program's folder: at the first save of a
// calendar day, the months changed since the last automatic backup; the newest Kept stay.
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
    // The months whose file was written since the newest automatic backup was started; every
    // month when there is none.
    QList<int> changedMonths() const;
    // Backs up the changed months, if any, then removes all but the newest Kept automatic
    // backups and any file left half written. Nothing when no month changed. Throws BackupError.
    // With a password (not empty) the backup is encrypted with it.
    std::optional<BackupResult> run(const QDateTime &now, const QString &password = {}) const;

private:
    const MonthFiles &files_;
};
