#include "backup/BackupWriter.h"

#include "backup/BackupError.h"
#include "backup/BackupNames.h"
#include "backup/MonthImage.h"
#include "backup/OrderedWork.h"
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
#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace {

// A month file as one consistent image, taken under the month's lock so that no save of the
// same month runs meanwhile, with the month's versions as its table "versions": one entry of
// the backup holds the whole month. Nothing when the file is not a readable database.
std::optional<QByteArray> imageOfMonth(const MonthFiles &files, const QString &dbfile)
{
    const std::unique_lock<std::mutex> locked = files.lockMonth(dbfile);
    // The copy is checked where it is made, in memory, before it becomes the entry's bytes.
    std::optional<SqliteDatabase> copy;
    try {
        MonthDatabase month = MonthDatabase::open(dbfile, SqliteDatabase::Access::ReadOnly);
        copy = month.database().copyInMemory();
        if (!MonthImage::check(*copy))
            return std::nullopt;
    } catch (const LarkError &) {
        return std::nullopt;
    }
    // A versions file that cannot be read leaves the month's entries still worth keeping.
    try {
        const QString versions = VersionFile::of(dbfile);
        if (QFileInfo::exists(versions)) {
            const SqliteDatabase::Source source(*copy, versions);
            SqliteTransaction transaction(*copy);
            // Kept only when the versions file added some: else the copy stays as the month is.
            if (!DayVersions::copyMissing(*copy).isEmpty())
                transaction.commit();
        }
    } catch (const LarkError &) {
    }
    QByteArray image;
    try {
        image = copy->serialized();
    } catch (const LarkError &) {
        return std::nullopt;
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

// Month copies are taken and checked on a few threads at once: each month on its own
// connection under its own lock, so they never meet a save of the same month.
int helperThreads(qsizetype work)
{
    return int(std::clamp<qsizetype>(work, 1, std::clamp(QThread::idealThreadCount(), 1, 4)));
}

// Every month entry of the written file reads back and is a sound month database. The entries
// are read on a few threads, each with the archive open on its own (an open archive is not to
// be shared between threads); the first month in order that fails is named.
void checkWritten(const QString &path, const QList<int> &months, const QByteArray &password)
{
    const int threads = helperThreads(months.size());
    std::atomic<qsizetype> next = 0;
    std::atomic<qsizetype> firstBad = months.size();
    std::vector<std::exception_ptr> errors(static_cast<size_t>(threads));
    const auto worker = [&](int thread) {
        try {
            const ZipArchive zip = ZipArchive::openForReading(path, password);
            const QList<QByteArray> names = zip.rawNames();
            for (qsizetype i = next++; i < months.size() && i < firstBad; i = next++) {
                const int index = int(names.indexOf(BackupNames::monthEntry(months[i]).toUtf8()));
                if (index < 0 || !MonthImage::check(zip.read(index, MonthImage::MaxSize))) {
                    qsizetype bad = firstBad;
                    while (i < bad && !firstBad.compare_exchange_weak(bad, i)) { }
                }
            }
        } catch (...) {
            errors[size_t(thread)] = std::current_exception();
            firstBad = -1;
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(worker, t);
    worker(0);
    for (std::thread &helper : helpers)
        helper.join();
    for (const std::exception_ptr &error : errors) {
        if (error)
            std::rethrow_exception(error);
    }
    if (firstBad < months.size())
        throw ZipError(0,
            BackupNames::monthEntry(months[firstBad]) + QStringLiteral(" が正しく書けていません"));
}

} // namespace

BackupResult BackupWriter::write(const QString &folder, const QDateTime &made,
    const std::optional<QList<int>> &months, const Progress &progress) const
{
    if (!QFileInfo(folder).isDir())
        throw BackupError(QStringLiteral("バックアップ先のフォルダがありません。\n")
            + QDir::toNativeSeparators(folder));

    BackupResult result;
    result.path = QDir(folder).filePath(BackupNames::fileName(made, maker_));
    if (QFileInfo::exists(result.path))
        throw BackupError(QStringLiteral("同じ名前のバックアップがもうあります。\n")
            + QDir::toNativeSeparators(result.path));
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
        // A few months are copied ahead on threads of their own, each checked and deflated (and
        // encrypted) there, while this one adds them to the archive in month order and reports
        // progress (on the caller's thread, as a dialog needs). Only the months in hand are held
        // whole in memory; the archive keeps each only as it will be stored. A failure that ends
        // the backup early leaves no copy running.
        const QStringList dbfiles = [&] {
            QStringList paths;
            for (const int yyyymm : wanted)
                paths.append(files_.path(yyyymm / 100, yyyymm % 100));
            return paths;
        }();
        const int threads = helperThreads(wanted.size());
        OrderedWork<std::optional<ZipArchive::Packed>> copies(size_t(wanted.size()), threads,
            size_t(threads) * 2, [&](size_t i) -> std::optional<ZipArchive::Packed> {
                const QString &dbfile = dbfiles[qsizetype(i)];
                const std::optional<QByteArray> image = imageOfMonth(files_, dbfile);
                if (!image)
                    return std::nullopt;
                return ZipArchive::pack(BackupNames::monthEntry(wanted[i]), *image,
                    QFileInfo(dbfile).lastModified(), password_);
            });
        for (qsizetype i = 0; i < wanted.size(); ++i) {
            const int yyyymm = wanted[i];
            if (std::optional<ZipArchive::Packed> month = copies.take()) {
                zip.addPacked(std::move(*month));
                result.months.append(yyyymm);
            } else if (QFileInfo::exists(dbfiles[i])) {
                result.unreadable.append(yyyymm);
            }
            if (progress)
                progress(int(i + 1), total);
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
                              .arg(QDir::toNativeSeparators(result.path), error.description()));
    } catch (const LarkError &error) {
        DiskOps::removeFileQuietly(partial);
        throw BackupError(QStringLiteral("バックアップを作れませんでした。\n%1\n%2")
                              .arg(QDir::toNativeSeparators(result.path), error.description()));
    }
    return result;
}
