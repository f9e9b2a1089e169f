#include "backup/AutoBackup.h"

#include "backup/BackupError.h"
#include "backup/BackupFinder.h"
#include "platform/DiskOps.h"
#include "storage/MonthFiles.h"
#include "util/LarkError.h"

#include <QFileInfo>

QString AutoBackup::folder() const
{
    return files_.programFolder().filePath(QStringLiteral("backup"));
}

bool AutoBackup::due(const QDate &today) const
{
    const QList<BackupFinder::Found> made = BackupFinder::inFolder(folder());
    return made.isEmpty() || made.first().made.date() < today;
}

QList<int> AutoBackup::changedMonths() const
{
    const QList<BackupFinder::Found> made = BackupFinder::inFolder(folder());
    const QList<int> all = files_.months();
    if (made.isEmpty())
        return all;
    QList<int> changed;
    for (const int yyyymm : all) {
        if (QFileInfo(files_.path(yyyymm / 100, yyyymm % 100)).lastModified() >= made.first().made)
            changed.append(yyyymm);
    }
    return changed;
}

std::optional<BackupResult> AutoBackup::run(const QDateTime &now, const QString &password) const
{
    const QList<int> months = changedMonths();
    if (months.isEmpty())
        return std::nullopt;
    const QString target = folder();
    if (!QFileInfo::exists(target)) {
        try {
            DiskOps::makeFolder(target);
        } catch (const LarkError &error) {
            throw BackupError(QStringLiteral("バックアップ先のフォルダを作れません。\n%1\n%2")
                                  .arg(target, error.description()));
        }
    }
    const BackupResult result = BackupWriter(files_, password).write(target, now, months);
    const QList<BackupFinder::Found> made = BackupFinder::inFolder(target);
    for (qsizetype i = Kept; i < made.size(); ++i)
        DiskOps::removeFileQuietly(made[i].path);
    return result;
}
