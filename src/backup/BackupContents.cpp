#include "backup/BackupContents.h"

#include "backup/BackupError.h"
#include "backup/BackupNames.h"
#include "backup/MonthImage.h"
#include "backup/ZipArchive.h"
#include "platform/DiskSpace.h"
#include "storage/MonthDatabase.h"
#include "storage/MonthFiles.h"
#include "util/LarkError.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

#include <zip.h>

namespace {

[[noreturn]] void refuse(const QString &path, const QString &reason)
{
    throw BackupError(QStringLiteral("このバックアップからは復元できません。\n%1\n%2")
                          .arg(QDir::toNativeSeparators(path), reason));
}

QString reasonOf(const ZipError &error)
{
    switch (error.code()) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("zipファイルではありません。");
    case ZIP_ER_EXISTS:
        return QStringLiteral("同じ名前のファイルが二つ入っています。");
    case ZIP_ER_WRITE:
        return QStringLiteral("月ファイルを写せません。(%1)").arg(error.description());
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN:
        return QStringLiteral("ファイルを開けません。(%1)").arg(error.description());
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_EOF:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ZLIB:
        return QStringLiteral("ファイルが壊れているか、途中で切れています。(%1)")
            .arg(error.description());
    default:
        return error.description();
    }
}

using Rows = QMap<QString, QString>;

Rows rowsOf(SqliteDatabase &db)
{
    Rows rows;
    SqliteStatement query = db.prepare("SELECT ymd, bunsho FROM nikki");
    while (query.step())
        rows.insert(query.text(0).value_or(QString()), query.text(1).value_or(QString()));
    return rows;
}

int entriesIn(const Rows &rows)
{
    int count = 0;
    for (const QString &text : rows)
        count += text.isEmpty() ? 0 : 1;
    return count;
}

} // namespace

namespace {

QString megabytes(qint64 bytes)
{
    return QLocale(QLocale::Japanese).toString((bytes + (1 << 20) - 1) >> 20);
}

} // namespace

BackupContents::State BackupContents::stateOf(const MonthFiles &files, int yyyymm,
    SqliteDatabase &backup, const QDateTime &backupModified, int *currentEntries)
{
    *currentEntries = 0;
    const QString dbfile = files.path(yyyymm / 100, yyyymm % 100);
    if (!QFileInfo::exists(dbfile))
        return State::Missing;
    Rows current;
    try {
        MonthDatabase month = MonthDatabase::open(dbfile, SqliteDatabase::Access::ReadOnly);
        if (!MonthImage::check(month.database()))
            return State::Damaged;
        current = rowsOf(month.database());
    } catch (const LarkError &) {
        return State::Damaged;
    }
    *currentEntries = entriesIn(current);
    if (rowsOf(backup) == current)
        return State::Same;
    return backupModified > QFileInfo(dbfile).lastModified() ? State::Newer : State::Older;
}

BackupContents::State BackupContents::stateOf(const MonthFiles &files, int yyyymm,
    const QByteArray &image, const QDateTime &backupModified, int *currentEntries)
{
    SqliteDatabase month = SqliteDatabase::fromImage(image);
    int entries = 0;
    return stateOf(
        files, yyyymm, month, backupModified, currentEntries ? currentEntries : &entries);
}

bool BackupContents::isCopiesFolderName(const QString &name)
{
    static const QRegularExpression shape(QStringLiteral("^\\.restore-[A-Za-z0-9]{6}$"));
    return shape.match(name).hasMatch();
}

BackupContents BackupContents::open(
    const QString &path, const MonthFiles &files, const QString &password)
{
    BackupContents contents;
    contents.path_ = path;
    if (!QFileInfo(path).isFile())
        refuse(path, QStringLiteral("ファイルがありません。"));
    try {
        const ZipArchive zip = ZipArchive::openForReading(path, password.toUtf8());
        const QList<QByteArray> names = zip.rawNames();
        // Every name first: a backup with one name that is not ours is refused as a whole.
        QList<std::optional<BackupNames::Entry>> entries;
        for (const QByteArray &name : names) {
            const std::optional<BackupNames::Entry> entry = BackupNames::classify(name);
            if (!entry) {
                refuse(path,
                    QStringLiteral("日記のバックアップに入るはずのない名前があります: %1")
                        .arg(QString::fromUtf8(name)));
            }
            entries.append(entry);
        }
        // The copies and the restored files take about twice the months' size: refused before
        // anything is written when the disk has less room than that.
        qint64 needed = 0;
        for (int i = 0; i < entries.size(); ++i) {
            if (entries[i]->kind == BackupNames::Entry::Kind::Month)
                needed += 2 * std::max<qint64>(zip.size(i), 0);
        }
        QString place = files.dataFolder();
        if (!QFileInfo(place).isDir())
            place = files.programFolder().path();
        const qint64 room = DiskSpace::available(place);
        if (room >= 0 && needed > room) {
            refuse(path,
                QStringLiteral("ディスクの空きが足りません。復元には約%1 MB必要ですが、空きは%2 "
                               "MBです。\n%3")
                    .arg(megabytes(needed), megabytes(room), QDir::toNativeSeparators(place)));
        }
        for (int i = 0; i < entries.size(); ++i) {
            if (entries[i]->kind != BackupNames::Entry::Kind::Month)
                continue;
            const int yyyymm = entries[i]->yyyymm;
            if (contents.copies_.contains(yyyymm))
                refuse(path,
                    QStringLiteral("同じ月が二つ入っています: %1")
                        .arg(QString::fromUtf8(names[i])));
            if (zip.size(i) > MonthImage::MaxSize)
                refuse(path,
                    QStringLiteral("日記の月ファイルではありません: %1")
                        .arg(QString::fromUtf8(names[i])));
            if (!contents.folder_) {
                contents.folder_ = std::make_shared<QTemporaryDir>(
                    files.programFolder().filePath(QStringLiteral(".restore-XXXXXX")));
                if (!contents.folder_->isValid())
                    throw LarkError(0, contents.folder_->errorString());
            }
            const QString copy = contents.folder_->filePath(
                QStringLiteral("%1.mdb").arg(yyyymm, 6, 10, QLatin1Char('0')));
            zip.extractTo(i, copy, MonthImage::MaxSize);
            if (!MonthImage::checkFile(copy))
                refuse(path,
                    QStringLiteral("日記の月ファイルではありません: %1")
                        .arg(QString::fromUtf8(names[i])));
            Month month;
            month.yyyymm = yyyymm;
            month.modified = zip.modified(i);
            {
                SqliteDatabase backup
                    = SqliteDatabase::openExisting(copy, SqliteDatabase::Access::ReadOnly);
                month.entries = MonthImage::entryCount(backup);
                month.state = stateOf(files, yyyymm, backup, month.modified, &month.currentEntries);
            }
            contents.copies_.insert(yyyymm, copy);
            contents.months_.append(month);
        }
    } catch (const ZipError &error) {
        if (error.code() == ZIP_ER_NOPASSWD)
            throw BackupPasswordError(
                QStringLiteral("このバックアップにはパスワードが付いています。\n%1")
                    .arg(QDir::toNativeSeparators(path)),
                false);
        if (error.code() == ZIP_ER_WRONGPASSWD)
            throw BackupPasswordError(
                QStringLiteral("パスワードが違います。\n%1").arg(QDir::toNativeSeparators(path)),
                true);
        refuse(path, reasonOf(error));
    } catch (const BackupError &) {
        throw; // already says which backup and why
    } catch (const LarkError &error) {
        refuse(path, error.description());
    }
    if (contents.months_.isEmpty())
        refuse(path, QStringLiteral("日記の月ファイルが入っていません。"));
    std::sort(contents.months_.begin(), contents.months_.end(),
        [](const Month &a, const Month &b) { return a.yyyymm < b.yyyymm; });
    return contents;
}
