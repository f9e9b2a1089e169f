// Twenty years of one entry a day (2000 to 2019, 7305 entries of about 600 bytes) in each kind
// of source, read and merged month by month into an empty diary, as 日記の取り込み… does.

#include "DiaryText.h"
#include "import/DiaryImport.h"
#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"
#include "storage/DateKey.h"
#include "storage/MonthDatabase.h"
#include "storage/MonthFiles.h"
#include "storage/SqliteTransaction.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <yaml-cpp/yaml.h>

#include <map>

namespace {

const QDate First(2000, 1, 1);
const QDate Last(2019, 12, 31);

QString entryOf(const QDate &day)
{
    return diaryText(1200, unsigned(day.toJulianDay()));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QString lf(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void makeTextFolder(const QString &folder)
{
    for (QDate day = First; day <= Last; day = day.addDays(1))
        writeFile(QDir(folder).filePath(day.toString(QStringLiteral("yyyy-MM-dd")) + ".txt"),
            lf(entryOf(day)).toUtf8());
}

void makeRedNotebook(const QString &folder)
{
    for (QDate month = First; month <= Last; month = month.addMonths(1)) {
        YAML::Emitter out;
        out << YAML::BeginMap;
        for (int d = 1; d <= month.daysInMonth(); ++d) {
            out << YAML::Key << d << YAML::Value << YAML::BeginMap << YAML::Key << "text"
                << YAML::Value << lf(entryOf(QDate(month.year(), month.month(), d))).toStdString()
                << YAML::EndMap;
        }
        out << YAML::EndMap;
        writeFile(QDir(folder).filePath(month.toString(QStringLiteral("yyyy-MM")) + ".txt"),
            QByteArray(out.c_str()));
    }
}

void makeAlmanah(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db,
        "CREATE TABLE entries (year INTEGER, month INTEGER, day INTEGER, content TEXT, "
        "is_important INTEGER, edited_year INTEGER, edited_month INTEGER, edited_day INTEGER, "
        "version INTEGER DEFAULT 1, PRIMARY KEY (year, month, day)); BEGIN",
        nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT INTO entries VALUES (?1, ?2, ?3, ?4, 0, ?1, ?2, ?3, 2)", -1, &insert, nullptr);
    for (QDate day = First; day <= Last; day = day.addDays(1)) {
        // Half of the entries as GTK's rich text, as Almanah 0.8 and later stores them.
        QByteArray markup = "<text_view_markup>\n <tags>\n </tags>\n<text>"
            + lf(entryOf(day)).toHtmlEscaped().toUtf8() + "</text>\n</text_view_markup>\n";
        QByteArray content = "GTKTEXTBUFFERCONTENTS-0001";
        const quint32 length = quint32(markup.size());
        content += char(length >> 24);
        content += char(length >> 16);
        content += char(length >> 8);
        content += char(length);
        content += markup;
        sqlite3_bind_int(insert, 1, day.year());
        sqlite3_bind_int(insert, 2, day.month());
        sqlite3_bind_int(insert, 3, day.day());
        sqlite3_bind_blob(insert, 4, content.constData(), int(content.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void makeLifeograph(const QString &path)
{
    QByteArray file = "LIFEOGRAPHDB\nV 3010\nE n\nId1\n\nDo~~~~\n";
    int id = 10000;
    for (QDate day = First; day <= Last; day = day.addDays(1)) {
        const QByteArray date = day.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "0210000";
        file += "\nID" + QByteArray::number(++id) + "\nE __nEBN___~~~~~~" + date + "\nEc" + date
            + "\nEe" + date + "\n";
        for (const QString &line : entryOf(day).split(QStringLiteral("\r\n")))
            file += "N " + date + "|" + date + "|" + QByteArray::number(++id) + "\nEpD"
                + line.toUtf8() + "\n";
    }
    writeFile(path, file);
}

void makeProgramFolder(const QString &folder)
{
    for (QDate month = First; month <= Last; month = month.addMonths(1)) {
        const QString path = QDir(folder).filePath(
            QStringLiteral("nikki/") + month.toString(QStringLiteral("yyyyMM")) + ".mdb");
        QDir().mkpath(QFileInfo(path).absolutePath());
        MonthDatabase::create(path, month.year() * 100 + month.month());
        MonthDatabase db = MonthDatabase::open(path);
        SqliteTransaction transaction(db.database());
        for (int d = 1; d <= month.daysInMonth(); ++d) {
            const QDate day(month.year(), month.month(), d);
            db.add(dateKey(day), entryOf(day));
        }
        transaction.commit();
    }
}

// Each source, made once, and where it is.
struct Source {
    QTemporaryDir dir;
    QString path;
};

Source &source(ImportKind kind)
{
    static std::map<ImportKind, Source> sources;
    Source &made = sources[kind];
    if (!made.path.isEmpty())
        return made;
    const QString root = made.dir.path();
    switch (kind) {
    case ImportKind::TextFolder:
        made.path = root;
        makeTextFolder(root);
        break;
    case ImportKind::RedNotebook:
        made.path = root;
        makeRedNotebook(root);
        break;
    case ImportKind::Almanah:
        made.path = QDir(root).filePath(QStringLiteral("diary.db"));
        makeAlmanah(made.path);
        break;
    case ImportKind::Lifeograph:
        made.path = QDir(root).filePath(QStringLiteral("my.diary"));
        makeLifeograph(made.path);
        break;
    case ImportKind::ProgramFolder:
        made.path = root;
        makeProgramFolder(root);
        break;
    }
    return made;
}

// Reads the source and brings every month in; returns the days written.
int importAll(ImportKind kind, const MonthFiles &files)
{
    const DiaryImport diary
        = DiaryImport::read(kind, source(kind).path, files, TextCodec::system());
    int added = 0;
    const QDateTime now(QDate(2020, 1, 1), QTime(9, 0));
    for (const DiaryImport::Month &month : diary.months())
        added += diary.bringIn(files, month.yyyymm, now).added;
    return added;
}

void BM_importTwentyYears(benchmark::State &state, ImportKind kind)
{
    source(kind);
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir target;
        const ProgramFolder folder(target.path());
        const MonthFiles files(folder);
        state.ResumeTiming();
        added = importAll(kind, files);
    }
    if (added != First.daysTo(Last) + 1)
        state.SkipWithError("not every day came in");
    state.counters["days"] = added;
}

// The same source taken in again: every month read and compared, nothing written.
void BM_importAgainChangesNothing(benchmark::State &state, ImportKind kind)
{
    QTemporaryDir target;
    const ProgramFolder folder(target.path());
    const MonthFiles files(folder);
    importAll(kind, files);
    for (auto _ : state)
        benchmark::DoNotOptimize(importAll(kind, files));
}

} // namespace

#define IMPORT_BENCH(name, kind)                                                                   \
    BENCHMARK_CAPTURE(BM_importTwentyYears, name, kind)                                            \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(1)                                                                            \
        ->Repetitions(3);                                                                          \
    BENCHMARK_CAPTURE(BM_importAgainChangesNothing, name, kind)                                    \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(1)                                                                            \
        ->Repetitions(3)

IMPORT_BENCH(textFolder, ImportKind::TextFolder);
IMPORT_BENCH(redNotebook, ImportKind::RedNotebook);
IMPORT_BENCH(almanah, ImportKind::Almanah);
IMPORT_BENCH(lifeograph, ImportKind::Lifeograph);
IMPORT_BENCH(programFolder, ImportKind::ProgramFolder);

BENCHMARK_MAIN();
