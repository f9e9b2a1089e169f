#include "diary/ProgramFiles.h"

#include "app/ini.h"
#include "backup/AutoBackup.h"
#include "backup/BackupNames.h"
#include "diary/EntryDraft.h"
#include "diary/RecoveryFile.h"
#include "diary/TemplateFile.h"
#include "jet/JetCheckRecord.h"
#include "platform/FileIdentity.h"
#include "platform/ProgramFolder.h"
#include "storage/MonthFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Where path really is: links and ".." resolved as far as the file system has them. For a name
// that does not exist yet, its folder resolved and its own name kept.
QString realPath(const QString &path, int depth = 0)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    if (info.isSymLink() && depth < 8) // a dangling link: writing through it makes its target
        return realPath(info.symLinkTarget(), depth + 1);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return QDir(folder).filePath(info.fileName());
}

bool isInside(const QString &real, const QString &folder)
{
    const QString root = realPath(folder);
    return real == root || real.startsWith(root + u'/');
}

} // namespace

QString ProgramFiles::pageTemplate(const ProgramFolder &folder)
{
    return folder.filePath(QStringLiteral("html.txt"));
}

QString ProgramFiles::historyWorkFile(const ProgramFolder &folder)
{
    return folder.filePath(QStringLiteral("temp.tmp"));
}

ProgramFiles::ProgramFiles(const ProgramFolder &folder, const ini &settings)
    : folder_(folder)
    , settings_(settings)
{
}

bool ProgramFiles::isOwn(const QString &path) const
{
    return isOwn(path, true);
}

bool ProgramFiles::isOwnOtherThanTemplates(const QString &path) const
{
    return isOwn(path, false);
}

bool ProgramFiles::isOwn(const QString &path, bool templatesToo) const
{
    if (path.isEmpty())
        return false;
    const QString real = realPath(path);

    const MonthFiles months(folder_);
    QStringList folders { months.dataFolder(), AutoBackup(months).folder() };
    if (templatesToo)
        folders.append(TemplateFile::folder(folder_));
    for (const QString &folder : std::as_const(folders)) {
        if (isInside(real, folder))
            return true;
        // A hard link elsewhere to one of the folder's files is that file.
        if (QFileInfo::exists(path)) {
            for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
                if (FileIdentity::same(path, file.filePath()))
                    return true;
            }
        }
    }

    QStringList own { settings_.filePath(), pageTemplate(folder_), folder_.filePath(lockFileName()),
        months.earlierWorkFile(), historyWorkFile(folder_), AutoBackup(months).recordFile(),
        AutoBackup(months).failureFile(), JetCheckRecord(months).path() };
    const QString defaultTemplate = settings_.iniread(SettingsKeys::TemprateFile);
    if (templatesToo && !defaultTemplate.isEmpty())
        own.append(defaultTemplate);
    for (const QString &file : std::as_const(own)) {
        if (real == realPath(file) || FileIdentity::same(path, file))
            return true;
    }

    // Backups the program wrote in the folder remembered for them hold the whole diary.
    const QFileInfo info(real);
    const QString backups = settings_.iniread(SettingsKeys::BackupFolder);
    if (!backups.isEmpty() && BackupNames::makerOf(info.fileName())
        && info.absolutePath() == realPath(backups))
        return true;

    // Texts rescued from failed saves, and the draft of the text being typed.
    return info.absolutePath() == realPath(folder_.path())
        && (RecoveryFile::isFileName(info.fileName()) || EntryDraft::isFileName(info.fileName()));
}
