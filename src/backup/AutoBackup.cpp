#include "backup/AutoBackup.h"

#include "backup/BackupError.h"
#include "backup/BackupFinder.h"
#include "backup/BackupNames.h"
#include "platform/AtomicFile.h"
#include "platform/DiskOps.h"
#include "storage/MonthFiles.h"
#include "util/LarkError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

QString AutoBackup::folder() const
{
    return files_.programFolder().filePath(QStringLiteral("backup"));
}

QString AutoBackup::recordFile() const
{
    return files_.programFolder().filePath(QStringLiteral("autobackup.txt"));
}

QString AutoBackup::failureFile() const
{
    return files_.programFolder().filePath(QStringLiteral("autobackup-failed.txt"));
}

bool AutoBackup::due(const QDate &today) const
{
    const QList<BackupFinder::Found> made
        = BackupFinder::inFolder(folder(), BackupNames::Maker::Automatic);
    return made.isEmpty() || made.first().made.date() < today;
}

QStringList AutoBackup::recorded() const
{
    QFile file(recordFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString name = QString::fromUtf8(line.trimmed());
        // Only names of its own, never a path: the record cannot lead anywhere else.
        if (BackupNames::makerOf(name) == BackupNames::Maker::Automatic && !names.contains(name))
            names.append(name);
    }
    return names;
}

void AutoBackup::record(const QStringList &names) const
{
    const WriteResult written = writeFileAtomically(recordFile(),
        (names.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), FileAccess::OwnerOnly);
    if (!written.ok())
        throw BackupError(QStringLiteral("自動バックアップの記録を書けません。\n%1\n%2")
                              .arg(QDir::toNativeSeparators(recordFile()), written.reason()));
}

BackupResult AutoBackup::run(const QDateTime &now, const QString &password) const
{
    const QString target = folder();
    if (!QFileInfo::exists(target)) {
        try {
            DiskOps::makeFolder(target);
        } catch (const LarkError &error) {
            throw BackupError(QStringLiteral("バックアップ先のフォルダを作れません。\n%1\n%2")
                                  .arg(QDir::toNativeSeparators(target), error.description()));
        }
    }
    const BackupResult result
        = BackupWriter(files_, BackupNames::Maker::Automatic, password).write(target, now);

    QStringList names = recorded();
    names.append(QFileInfo(result.path).fileName());
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return *BackupNames::madeAt(a) < *BackupNames::madeAt(b);
    });
    const QDir dir(target);
    QStringList kept;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QFileInfo file(dir.filePath(names[i]));
        if (!file.exists() && !file.isSymLink())
            continue; // removed by the user: nothing to keep in the record
        // A link is not a file the backup wrote, wherever it leads.
        const bool ours = file.isFile() && !file.isSymLink();
        if (ours && i < names.size() - Kept) {
            try {
                DiskOps::removeFile(file.filePath());
                continue;
            } catch (const LarkError &) {
                // kept in the record, to be removed next time
            }
        }
        if (ours)
            kept.append(names[i]);
    }
    record(kept);
    return result;
}

void AutoBackup::noteFailure(const QString &message) const
{
    // A note that cannot be written leaves only the message shown while the program runs.
    static_cast<void>(writeFileAtomically(failureFile(), message.toUtf8(), FileAccess::OwnerOnly));
}

std::optional<QString> AutoBackup::takeFailure() const
{
    QFile file(failureFile());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString message = QString::fromUtf8(file.readAll());
    file.close();
    DiskOps::removeFileQuietly(failureFile());
    if (message.isEmpty())
        return std::nullopt;
    return message;
}
