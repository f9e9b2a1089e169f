#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

class MonthFiles;

// A backup file opened for restoring: its months, each checked, beside the current month files.
class BackupContents {
public:
    // How a month of the backup stands against the current month file.
    enum class State { Missing, Damaged, Older, Newer, Same };

    struct Month {
        int yyyymm = 0;
        int entries = 0; // days with a text in the backup
        int currentEntries = 0; // days with a text now (0 when missing or damaged)
        QDateTime modified; // when the month file in the backup was last written
        State state = State::Missing;
    };

    // Opens the backup and checks all of it: a file that is not a zip, a truncated or damaged
    // one, names that are not those of a backup of ours ("..", absolute paths, other folders)
    // and month entries that are not sound month databases are refused with a BackupError
    // naming the file and the reason. Nothing is written anywhere. An encrypted backup needs
    // its password: without it, or with another one, BackupPasswordError.
    static BackupContents open(
        const QString &path, const MonthFiles &files, const QString &password = {});

    const QString &path() const { return path_; }
    const QList<Month> &months() const { return months_; }
    // The checked image of a month of the backup.
    QByteArray image(int yyyymm) const { return images_.value(yyyymm); }
    bool holds(int yyyymm) const { return images_.contains(yyyymm); }

    // How the month in image stands against the current file of yyyymm.
    static State stateOf(const MonthFiles &files, int yyyymm, const QByteArray &image,
        const QDateTime &backupModified, int *currentEntries = nullptr);

private:
    QString path_;
    QList<Month> months_;
    QMap<int, QByteArray> images_;
};
