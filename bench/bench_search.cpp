// Search figures. The targets: a search over 20 years of daily entries of 2 KB (about 7,300
// entries, 15 MB of text) answers within 100 ms and takes at most 1.5 times what
// `grep -r -c WORD` takes over the same texts written as plain files, one file a month; its cost
// grows linearly with the amount of text (5, 20 and 50 years). "typing" is a search as the search
// window runs it while the user types (the month files unchanged since the last search, so only
// their sizes and times are checked); "first" is the window's first search, which reads every
// month file.
//
// Run: bench/bench_search   (each benchmark reports search_ms, grep_ms and their ratio)

#include "DiaryText.h"

#include "platform/ProgramFolder.h"
#include "search/DiarySearch.h"
#include "storage/MonthFiles.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const QDate LastDay(2026, 12, 19);
const QString Word = QStringLiteral("箱根");
constexpr qsizetype EntryBytes = 2048; // as the diary holds them: two bytes a character

// One diary of years of daily entries, as month files and as plain text files, made once per
// length and kept for the run.
struct Diary {
    QTemporaryDir dir;
    ProgramFolder folder { dir.path() };
    MonthFiles files { folder };
    QString plain;
    int entries = 0;
    int withWord = 0;

    explicit Diary(int years)
    {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        plain = dir.filePath(QStringLiteral("plain"));
        QDir().mkpath(files.dataFolder());
        QDir().mkpath(plain);
        const QDate first = LastDay.addYears(-years).addDays(1);
        for (QDate month(first.year(), first.month(), 1); month <= LastDay;
             month = month.addMonths(1))
            writeMonth(month, first);
    }

    void writeMonth(const QDate &month, const QDate &first)
    {
        sqlite3 *db = nullptr;
        const QString path = files.path(month.year(), month.month());
        sqlite3_open_v2(
            path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db,
            "CREATE TABLE nikki (ymd TEXT NOT NULL, bunsho TEXT);"
            "CREATE UNIQUE INDEX NewIndex ON nikki(ymd); BEGIN",
            nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(
            db, "INSERT INTO nikki (ymd, bunsho) VALUES (?1, ?2)", -1, &insert, nullptr);
        QByteArray text;
        for (QDate day = month; day.month() == month.month() && day <= LastDay;
             day = day.addDays(1)) {
            if (day < first)
                continue;
            QString entry = diaryText(EntryBytes, unsigned(day.toJulianDay()));
            // One entry in about six hundred names the place searched for.
            if (day.toJulianDay() % 601 == 0) {
                entry.insert(entry.size() / 2, QStringLiteral("箱根湯本へ行った。"));
                entry.truncate(EntryBytes / 2);
                ++withWord;
            }
            const QByteArray key = day.toString(u"yyyy/MM/dd").toUtf8();
            const QByteArray utf8 = entry.toUtf8();
            sqlite3_bind_text(insert, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE)
                throw std::runtime_error("insert");
            sqlite3_reset(insert);
            text += utf8 + "\r\n\r\n";
            ++entries;
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // Written when the month was over, as a diary's months are, not a moment ago.
        QFile written(path);
        if (!written.open(QIODevice::ReadWrite)
            || !written.setFileTime(
                QDateTime(month.addMonths(1), QTime(22, 0)), QFileDevice::FileModificationTime))
            throw std::runtime_error("file time");
        QFile file(plain + month.toString(u"/yyyyMM.txt"));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            throw std::runtime_error("plain file");
    }
};

Diary &diaryOf(int years)
{
    static std::map<int, std::unique_ptr<Diary>> made;
    std::unique_ptr<Diary> &diary = made[years];
    if (!diary)
        diary = std::make_unique<Diary>(years);
    return *diary;
}

// grep's time for the same question; the number of lines it counted goes to counted.
double timeGrep(const Diary &diary, int *counted)
{
    const auto start = Clock::now();
    QProcess grep;
    grep.start(
        QStringLiteral("grep"), { QStringLiteral("-r"), QStringLiteral("-c"), Word, diary.plain });
    grep.waitForFinished(-1);
    const QByteArray output = grep.readAllStandardOutput();
    const double elapsed = millisecondsSince(start);
    *counted = 0;
    for (const QByteArray &line : output.split('\n'))
        *counted += line.mid(line.lastIndexOf(':') + 1).toInt();
    return elapsed;
}

void runSearch(benchmark::State &state, bool typing)
{
    Diary &diary = diaryOf(int(state.range(0)));
    int counted = 0;
    timeGrep(diary, &counted); // warms the page cache for both
    DiarySearch kept(diary.files);
    kept.search(Word, TextFolding::Kana::Distinct);
    if (counted != diary.withWord) {
        state.SkipWithError("grep counted other lines");
        return;
    }

    double searchTotal = 0, grepTotal = 0;
    for (auto _ : state) {
        grepTotal += timeGrep(diary, &counted);
        std::unique_ptr<DiarySearch> fresh;
        const auto start = Clock::now();
        if (!typing)
            fresh = std::make_unique<DiarySearch>(diary.files);
        const SearchOutcome outcome
            = (typing ? kept : *fresh).search(Word, TextFolding::Kana::Distinct);
        const double elapsed = millisecondsSince(start);
        searchTotal += elapsed;
        state.SetIterationTime(elapsed / 1000);
        if (outcome.hits.size() != diary.withWord || outcome.searched != diary.entries)
            state.SkipWithError("the search found other entries");
    }
    const double n = double(state.iterations());
    state.counters["entries"] = diary.entries;
    state.counters["search_ms"] = searchTotal / n;
    state.counters["grep_ms"] = grepTotal / n;
    state.counters["ratio"] = searchTotal / grepTotal;
}

void BM_searchTyping(benchmark::State &state)
{
    runSearch(state, true);
}
BENCHMARK(BM_searchTyping)
    ->Arg(5)
    ->Arg(20)
    ->Arg(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_searchFirst(benchmark::State &state)
{
    runSearch(state, false);
}
BENCHMARK(BM_searchFirst)
    ->Arg(5)
    ->Arg(20)
    ->Arg(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
