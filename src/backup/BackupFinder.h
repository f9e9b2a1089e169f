#pragma once

#include "backup/BackupNames.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The backup files in folders, by the moment their names give.
namespace BackupFinder {

struct Found {
    QString path;
    QDateTime made;
    BackupNames::Maker maker = BackupNames::Maker::User;
};

// The backup files in folder, newest first: of either maker, or of maker only.
QList<Found> inFolder(
    const QString &folder, std::optional<BackupNames::Maker> maker = std::nullopt);
// The newest backup in any of folders that holds month yyyymm; "" when there is none.
QString newestHolding(const QStringList &folders, int yyyymm);

} // namespace BackupFinder
