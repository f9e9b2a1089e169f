#include "backup/BackupWriter.h"

#include "backup/BackupError.h"
#include "backup/BackupNames.h"
#include "backup/MonthImage.h"
#include "backup/ZipArchive.h"
#include "platform/DiskOps.h"
#include "storage/DayVersions.h"
#include "storage/MonthDatabase.h"
#include "storage/MonthFiles.h"
#include "storage/SqliteTransaction.h"
#include "storage/VersionFile.h"
#include "util/LarkError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A month file as one consistent image, taken under the month's lock so that no save of the
// same month runs meanwhile, with the month's versions as its table "versions": one entry of
// the backup holds the whole month. Nothing when the file is not a readable database.
std::optional<QByteArray> imageOfMonth(const MonthFiles &files, const QString &dbfile)
{
    const std::unique_lock<std::mutex> locked = files.lockMonth(dbfile);
    QByteArray image;
    try {
        MonthDatabase month = MonthDatabase::open(dbfile, SqliteDatabase::Access::ReadOnly);
        image = month.database().image();
        if (!MonthImage::check(image))
            return std::nullopt;
    } catch (const LarkError &) {
        return std::nullopt;
    }
    // A versions file that cannot be read leaves the month's entries still worth keeping.
    try {
        const QString versions = VersionFile::of(dbfile);
        if (QFileInfo::exists(versions)) {
            SqliteDatabase whole = SqliteDatabase::fromImage(image);
            bool gained = false;
            {
                const SqliteDatabase::Source source(whole, versions);
                SqliteTransaction transaction(whole);
                gained = !DayVersions::copyMissing(whole).isEmpty();
                transaction.commit();
            }
            if (gained)
                image = whole.image();
        }
    } catch (const LarkError &) {
    }
    return image;
}

void addFileIfThere(ZipArchive &zip, const QString &name, const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw LarkError(int(file.error()), file.errorString() + QStringLiteral(": ") + path);
    zip.add(name, file.readAll(), QFileInfo(path).lastModified());
}

// Every month entry of the written file reads back and is a sound month database.
void checkWritten(const QString &path, const QList<int> &months, const QByteArray &password)
{
    const ZipArchive zip = ZipArchive::openForReading(path, password);
    const QList<QByteArray> names = zip.rawNames();
    for (const int yyyymm : months) {
        const int index = int(names.indexOf(BackupNames::monthEntry(yyyymm).toUtf8()));
        if (index < 0 || !MonthImage::check(zip.read(index, MonthImage::MaxSize)))
            throw ZipError(
                0, BackupNames::monthEntry(yyyymm) + QStringLiteral(" が正しく書けていません"));
    }
}

} // namespace

BackupResult BackupWriter::write(const QString &folder, const QDateTime &made,
    const std::optional<QList<int>> &months, const Progress &progress) const
{
    if (!QFileInfo(folder).isDir())
        throw BackupError(QStringLiteral("バックアップ先のフォルダがありません。\n") + folder);

    BackupResult result;
    result.path = QDir(folder).filePath(BackupNames::fileName(made, maker_));
    if (QFileInfo::exists(result.path))
        throw BackupError(QStringLiteral("同じ名前のバックアップがもうあります。\n") + result.path);
    const QString partial = result.path + QStringLiteral(".part");
    // A backup killed half way left its file under its working name.
    const QDir target(folder);
    for (const QString &name : target.entryList(QDir::Files | QDir::Hidden)) {
        if (BackupNames::isWorkName(name))
            DiskOps::removeFileQuietly(target.filePath(name));
    }

    const QList<int> wanted = months.value_or(files_.months());
    const int total = int(wanted.size()) + 1;
    try {
        ZipArchive zip = ZipArchive::create(partial);
        zip.setPassword(password_);
        int done = 0;
        for (const int yyyymm : wanted) {
            const QString dbfile = files_.path(yyyymm / 100, yyyymm % 100);
            if (const std::optional<QByteArray> image = imageOfMonth(files_, dbfile)) {
                zip.add(BackupNames::monthEntry(yyyymm), *image, QFileInfo(dbfile).lastModified());
                result.months.append(yyyymm);
            } else if (QFileInfo::exists(dbfile)) {
                result.unreadable.append(yyyymm);
            }
            if (progress)
                progress(++done, total);
        }
        const ProgramFolder &program = files_.programFolder();
        addFileIfThere(zip, QLatin1String(BackupNames::SettingsEntry),
            program.filePath(QLatin1String(BackupNames::SettingsEntry)));
        addFileIfThere(zip, QLatin1String(BackupNames::PageTemplateEntry),
            program.filePath(QLatin1String(BackupNames::PageTemplateEntry)));
        const QDir templates(program.filePath(QLatin1String(BackupNames::TemplateFolder)));
        for (const QString &name : templates.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            addFileIfThere(zip,
                QLatin1String(BackupNames::TemplateFolder) + QLatin1Char('/') + name,
                templates.filePath(name));
        }
        zip.close();
        // The diary is private: so is its backup.
        QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        checkWritten(partial, result.months, password_);
        DiskOps::syncFile(partial);
        DiskOps::replaceFile(partial, result.path);
        if (progress)
            progress(total, total);
    } catch (const ZipError &error) {
        DiskOps::removeFileQuietly(partial);
        throw BackupError(QStringLiteral("バックアップを作れませんでした。\n%1\n%2")
                              .arg(result.path, error.description()));
    } catch (const LarkError &error) {
        DiskOps::removeFileQuietly(partial);
        throw BackupError(QStringLiteral("バックアップを作れませんでした。\n%1\n%2")
                              .arg(result.path, error.description()));
    }
    return result;
}
