#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The backup files in folders, by the moment their names give.
namespace BackupFinder {

struct Found {
    QString path;
    QDateTime made;
};

// The backup files in folder, newest first.
QList<Found> inFolder(const QString &folder);
// The newest backup in any of folders that holds month yyyymm; "" when there is none.
QString newestHolding(const QStringList &folders, int yyyymm);

} // namespace BackupFinder
