#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class MonthFiles;
class SqliteDatabase;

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
    // naming the file and the reason. Each month entry is copied, a piece at a time, into a
    // file of its own in the program's folder (the only thing written); a backup whose months
    // need more room than the disk has left is refused before anything is copied. An encrypted
    // backup needs its password: without it, or with another one, BackupPasswordError.
    static BackupContents open(
        const QString &path, const MonthFiles &files, const QString &password = {});

    const QString &path() const { return path_; }
    const QList<Month> &months() const { return months_; }
    // The checked copy of a month of the backup: a file of its own in the program's folder,
    // there as long as these contents are.
    QString copy(int yyyymm) const { return copies_.value(yyyymm); }
    bool holds(int yyyymm) const { return copies_.contains(yyyymm); }

    // The name of the folder the copies are kept in, in the program's folder: ".restore-XXXXXX".
    static bool isCopiesFolderName(const QString &name);

    // How the month in backup (or in image, a month file's bytes) stands against the current
    // file of yyyymm; currentEntries takes the number of days with text the current file has.
    static State stateOf(const MonthFiles &files, int yyyymm, SqliteDatabase &backup,
        const QDateTime &backupModified, int *currentEntries);
    static State stateOf(const MonthFiles &files, int yyyymm, const QByteArray &image,
        const QDateTime &backupModified, int *currentEntries = nullptr);

private:
    QString path_;
    QList<Month> months_;
    QMap<int, QString> copies_;
    std::shared_ptr<QTemporaryDir> folder_; // the copies, removed with the last of these
};
