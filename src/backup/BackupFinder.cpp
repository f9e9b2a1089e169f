#include "backup/BackupFinder.h"

#include "backup/BackupNames.h"
#include "backup/ZipArchive.h"

#include <QDir>

#include <algorithm>

namespace BackupFinder {

QList<Found> inFolder(const QString &folder, std::optional<BackupNames::Maker> maker)
{
    QList<Found> found;
    if (folder.isEmpty())
        return found;
    const QDir dir(folder);
    for (const QString &name :
        dir.entryList({ QStringLiteral("larkpage-backup-*.zip"), QStringLiteral("auto-*.zip") },
            QDir::Files)) {
        const std::optional<BackupNames::Maker> madeBy = BackupNames::makerOf(name);
        if (!madeBy || (maker && *maker != *madeBy))
            continue;
        found.append({ dir.filePath(name), *BackupNames::madeAt(name), *madeBy });
    }
    std::sort(
        found.begin(), found.end(), [](const Found &a, const Found &b) { return a.made > b.made; });
    return found;
}

QString newestHolding(const QStringList &folders, int yyyymm)
{
    QList<Found> all;
    for (const QString &folder : folders)
        all += inFolder(folder);
    std::stable_sort(
        all.begin(), all.end(), [](const Found &a, const Found &b) { return a.made > b.made; });
    const QByteArray entry = BackupNames::monthEntry(yyyymm).toUtf8();
    for (const Found &backup : all) {
        try {
            if (ZipArchive::openForReading(backup.path).rawNames().contains(entry))
                return backup.path;
        } catch (const ZipError &) {
            // a damaged backup holds nothing we could offer
        }
    }
    return QString();
}

} // namespace BackupFinder
