#include "import/DiaryImport.h"

#include "import/AlmanahReader.h"
#include "import/LifeographReader.h"
#include "import/ProgramFolderReader.h"
#include "import/RedNotebookReader.h"
#include "import/TextFolderReader.h"
#include "storage/MonthDatabase.h"
#include "storage/MonthFiles.h"
#include "storage/SqliteTransaction.h"
#include "util/LarkError.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

ImportedDiary readSource(
    ImportKind kind, const QString &path, const MonthFiles &files, const TextCodec &codec)
{
    switch (kind) {
    case ImportKind::ProgramFolder:
        return ProgramFolderReader::read(path, files.programFolder().path());
    case ImportKind::RedNotebook:
        return RedNotebookReader::read(path);
    case ImportKind::Almanah:
        return AlmanahReader::read(path);
    case ImportKind::Lifeograph:
        return LifeographReader::read(path);
    case ImportKind::TextFolder:
        return TextFolderReader::read(path, codec);
    }
    return ImportedDiary();
}

} // namespace

namespace {

// An empty month file of our schema, made once on disk (as every month file is made) and then
// copied in memory for each month.
const QByteArray &blankMonthImage()
{
    static const QByteArray image = [] {
        QTemporaryDir dir;
        if (!dir.isValid())
            throw LarkError(
                0, QStringLiteral("作業用のフォルダーを作れません: ") + dir.errorString());
        const QString path = dir.filePath(QStringLiteral("month.mdb"));
        MonthDatabase::create(path, 0);
        return MonthDatabase::open(path, SqliteDatabase::Access::ReadOnly).database().image();
    }();
    return image;
}

} // namespace

QByteArray DiaryImport::imageOf(int yyyymm, const QMap<QString, ImportedDiary::Day> &days)
{
    MonthDatabase month = MonthDatabase::fromImage(blankMonthImage());
    {
        SqliteTransaction transaction(month.database());
        month.database().setUserVersion(yyyymm);
        for (auto it = days.cbegin(); it != days.cend(); ++it)
            month.add(it.key(), it.value().text);
        transaction.commit();
    }
    return month.database().image();
}

DiaryImport DiaryImport::read(
    ImportKind kind, const QString &path, const MonthFiles &files, const TextCodec &codec)
{
    const ImportedDiary diary = readSource(kind, path, files, codec);
    DiaryImport source;
    source.kind_ = kind;
    source.path_ = path;
    source.skipped_ = diary.skipped();
    source.days_ = diary.months();
    for (auto it = source.days_.cbegin(); it != source.days_.cend(); ++it) {
        QDateTime newest;
        for (const ImportedDiary::Day &day : it.value()) {
            if (!newest.isValid() || day.saved > newest)
                newest = day.saved;
        }
        const QByteArray image = imageOf(it.key(), it.value());
        Month month;
        month.yyyymm = it.key();
        month.entries = int(it.value().size());
        month.state
            = BackupContents::stateOf(files, it.key(), image, newest, &month.currentEntries);
        source.images_.insert(it.key(), image);
        source.months_.append(month);
    }
    return source;
}

MonthRestore::Outcome DiaryImport::bringIn(
    const MonthFiles &files, int yyyymm, const QDateTime &now) const
{
    const QMap<QString, ImportedDiary::Day> days = days_.value(yyyymm);
    return MonthRestore::mergeIn(
        files, yyyymm, images_.value(yyyymm),
        [&days](const QString &key) { return days.value(key).saved; }, now);
}
