// Storage figures. The targets: a day switch takes at most 4x the bare SQLite upsert (median) and
// under 20 ms with 31 entries of 4 KB; under 200 ms with 31 entries of 1 MB; collecting the
// recent entries over 20 years of month files takes under 50 ms.
//
// Run: bench/bench_storage (every case repeats and reports mean, median and spread).

#include "pages/RecentEntries.h"
#include "platform/ProgramFolder.h"
#include "storage/DateKey.h"
#include "storage/EntryStore.h"
#include "storage/MonthFiles.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

const QDate Today(2002, 11, 5);

// An entry of about size bytes: lines of text with CR LF ends, different for each day.
QString entryText(int day, qsizetype size)
{
    const QString line
        = QStringLiteral("Day %1: a line of the diary entry, written to fill it.\r\n").arg(day);
    QString text;
    text.reserve(size);
    while (text.size() + line.size() <= size)
        text += line;
    text += QString(size - text.size(), QChar(u'x'));
    return text;
}

// A program folder of its own for one benchmark, removed afterwards.
struct Folder {
    QTemporaryDir dir;
    ProgramFolder folder { dir.path() };
    MonthFiles files { folder };
    EntryStore store { files };

    Folder()
    {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
    }

    // Fills one month file (made by dbcheck) with days 1..days of the month, each entry of size
    // bytes, in one transaction.
    void fillMonth(int year, int month, int days, qsizetype size, bool empty = false)
    {
        const QString path = files.path(year, month);
        files.dbcheck(path);
        sqlite3 *db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(
            db, "INSERT INTO nikki (ymd, bunsho) VALUES (?1, ?2)", -1, &insert, nullptr);
        for (int day = 1; day <= days; ++day) {
            // 31 keys in every month, February's included: only the count matters here.
            const QByteArray key = QString::asprintf("%04d/%02d/%02d", year, month, day).toUtf8();
            const QByteArray text = empty ? QByteArray("") : entryText(day, size).toUtf8();
            sqlite3_bind_text(insert, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE)
                throw std::runtime_error("insert");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("commit");
        sqlite3_close(db);
    }
};

// Saving the day being left (dbcheck compacts the month file first), then loading the new day.
void daySwitch(benchmark::State &state, qsizetype entrySize)
{
    Folder folder;
    folder.fillMonth(Today.year(), Today.month(), 31, entrySize);
    QString edited = entryText(99, entrySize);
    int day = 1;
    qint64 round = 0;
    for (auto _ : state) {
        const QDate left(Today.year(), Today.month(), day);
        day = day % 31 + 1;
        // A text unlike the stored one: SQLite skips writing a row that would not change.
        edited.replace(0, 12, QStringLiteral("%1").arg(++round, 12));
        folder.store.save(left, edited);
        benchmark::DoNotOptimize(folder.store.load(QDate(Today.year(), Today.month(), day)));
    }
    QDir::setCurrent(QDir::tempPath());
}

void BM_DaySwitch_31x4KB(benchmark::State &state)
{
    daySwitch(state, 4 * 1024);
}
void BM_DaySwitch_31x1MB(benchmark::State &state)
{
    daySwitch(state, 1024 * 1024);
}

// The baseline: open the month file, upsert one row, close; SQLite's default settings and no
// compaction.
void BM_BareSqliteUpsert_31x4KB(benchmark::State &state)
{
    Folder folder;
    folder.fillMonth(Today.year(), Today.month(), 31, 4 * 1024);
    const QByteArray path = folder.files.path(Today.year(), Today.month()).toUtf8();
    QByteArray text = entryText(99, 4 * 1024).toUtf8();
    int day = 1;
    qint64 round = 0;
    for (auto _ : state) {
        text.replace(0, 12, QByteArray::number(++round).rightJustified(12));
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("open");
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db,
            "INSERT INTO nikki (ymd, bunsho) VALUES (?1, ?2) "
            "ON CONFLICT(ymd) DO UPDATE SET bunsho = excluded.bunsho",
            -1, &stmt, nullptr);
        const QByteArray key = dateKey(QDate(Today.year(), Today.month(), day)).toUtf8();
        day = day % 31 + 1;
        sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, text.constData(), int(text.size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            throw std::runtime_error("upsert");
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
}

// Twenty years of month files back from today's month, 31 entries each.
void collect(benchmark::State &state, bool emptyEntries)
{
    Folder folder;
    for (int back = 0; back < 240; ++back) {
        const QDate month = QDate(Today.year(), Today.month(), 1).addMonths(-back);
        folder.fillMonth(month.year(), month.month(), 31, 1024, emptyEntries);
    }
    QList<RecentEntry> entries;
    for (auto _ : state) {
        entries = collectRecentEntries(folder.files, Today);
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = double(entries.size());
    QDir::setCurrent(QDir::tempPath());
}

// The page as it is usually made: the newest month already holds more than 20 entries.
void BM_Collect_20Years(benchmark::State &state)
{
    collect(state, false);
}
// The longest walk: every row of the 240 files is empty, then 49 months without a file.
void BM_Collect_20YearsAllEmpty(benchmark::State &state)
{
    collect(state, true);
}

} // namespace

BENCHMARK(BM_BareSqliteUpsert_31x4KB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->MinTime(0.5);
BENCHMARK(BM_DaySwitch_31x4KB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->MinTime(0.5);
BENCHMARK(BM_DaySwitch_31x1MB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->MinTime(1);
BENCHMARK(BM_Collect_20Years)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_Collect_20YearsAllEmpty)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

// The cases run interleaved in random order unless told otherwise, so that the baseline and the
// day switch meet the same disk conditions.
int main(int argc, char **argv)
{
    std::vector<char *> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
