#pragma once

#include "backup/BackupNames.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class MonthFiles;

// What a backup wrote.
struct BackupResult {
    QString path; // the backup file
    QList<int> months; // the months it holds
    QList<int> unreadable; // month files left out because they are not readable databases
};

// Writes one backup file "larkpage-backup-yyyyMMdd-hhmmss.zip" (an automatic one's name of its
// own: BackupNames) of the diary into a folder:
// every month file (or the months asked for) as a consistent copy with its versions,
// "larkpage.ini", the template folder and "html.txt". The file is written under a name of its own
// beside its place, checked (every month copy opens and passes integrity_check) and only then
// renamed in; on any failure nothing is left behind and BackupError says why. A working file left
// by a backup that was killed is removed by the next one.
class BackupWriter {
public:
    // progress(done, total) after each month copied and once the file is written and checked.
    using Progress = std::function<void(int done, int total)>;

    // With a password (not empty) every entry of the file is encrypted with AES-256.
    explicit BackupWriter(const MonthFiles &files,
        BackupNames::Maker maker = BackupNames::Maker::User, const QString &password = {})
        : files_(files)
        , maker_(maker)
        , password_(password.toUtf8())
    {
    }

    BackupResult write(const QString &folder, const QDateTime &made,
        const std::optional<QList<int>> &months = std::nullopt,
        const Progress &progress = nullptr) const;

private:
    const MonthFiles &files_;
    BackupNames::Maker maker_;
    QByteArray password_;
};
