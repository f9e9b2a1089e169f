#include "backup/BackupContents.h"

#include "backup/BackupError.h"
#include "backup/BackupNames.h"
#include "backup/MonthImage.h"
#include "backup/ZipArchive.h"
#include "storage/MonthDatabase.h"
#include "storage/MonthFiles.h"
#include "util/LarkError.h"

#include <QFileInfo>

#include <zip.h>

namespace {

[[noreturn]] void refuse(const QString &path, const QString &reason)
{
    throw BackupError(
        QStringLiteral("このバックアップからは復元できません。\n%1\n%2").arg(path, reason));
}

QString reasonOf(const ZipError &error)
{
    switch (error.code()) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("zipファイルではありません。");
    case ZIP_ER_EXISTS:
        return QStringLiteral("同じ名前のファイルが二つ入っています。");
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

BackupContents::State BackupContents::stateOf(const MonthFiles &files, int yyyymm,
    const QByteArray &image, const QDateTime &backupModified, int *currentEntries)
{
    if (currentEntries)
        *currentEntries = 0;
    const QString dbfile = files.path(yyyymm / 100, yyyymm % 100);
    if (!QFileInfo::exists(dbfile))
        return State::Missing;
    Rows current;
    try {
        MonthDatabase month = MonthDatabase::open(dbfile, SqliteDatabase::Access::ReadOnly);
        if (!MonthImage::check(month.database().image()))
            return State::Damaged;
        current = rowsOf(month.database());
    } catch (const LarkError &) {
        return State::Damaged;
    }
    if (currentEntries)
        *currentEntries = entriesIn(current);
    SqliteDatabase backup = SqliteDatabase::fromImage(image);
    if (rowsOf(backup) == current)
        return State::Same;
    return backupModified > QFileInfo(dbfile).lastModified() ? State::Newer : State::Older;
}

BackupContents BackupContents::open(const QString &path, const MonthFiles &files)
{
    BackupContents contents;
    contents.path_ = path;
    if (!QFileInfo(path).isFile())
        refuse(path, QStringLiteral("ファイルがありません。"));
    try {
        const ZipArchive zip = ZipArchive::openForReading(path);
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
        for (int i = 0; i < entries.size(); ++i) {
            if (entries[i]->kind != BackupNames::Entry::Kind::Month)
                continue;
            const int yyyymm = entries[i]->yyyymm;
            if (contents.images_.contains(yyyymm))
                refuse(path,
                    QStringLiteral("同じ月が二つ入っています: %1")
                        .arg(QString::fromUtf8(names[i])));
            if (zip.size(i) > MonthImage::MaxSize)
                refuse(path,
                    QStringLiteral("日記の月ファイルではありません: %1")
                        .arg(QString::fromUtf8(names[i])));
            const QByteArray image = zip.read(i, MonthImage::MaxSize);
            if (!MonthImage::check(image))
                refuse(path,
                    QStringLiteral("日記の月ファイルではありません: %1")
                        .arg(QString::fromUtf8(names[i])));
            Month month;
            month.yyyymm = yyyymm;
            month.entries = MonthImage::entryCount(image);
            month.modified = zip.modified(i);
            month.state = stateOf(files, yyyymm, image, month.modified, &month.currentEntries);
            contents.images_.insert(yyyymm, image);
            contents.months_.append(month);
        }
    } catch (const ZipError &error) {
        refuse(path, reasonOf(error));
    } catch (const LarkError &error) {
        refuse(path, error.description());
    }
    if (contents.months_.isEmpty())
        refuse(path, QStringLiteral("日記の月ファイルが入っていません。"));
    std::sort(contents.months_.begin(), contents.months_.end(),
        [](const Month &a, const Month &b) { return a.yyyymm < b.yyyymm; });
    return contents;
}
