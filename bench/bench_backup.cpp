// Figures for the way back. The targets: a day switch that keeps versions takes at most 1.2x
// the same day switch without them (median); a backup of 20 years of daily 2 KB entries takes
// under 5 s, and at most 1.5x a plain "zip -r" of the same files in the same run.
//
// Run: bench/bench_backup

#include "backup/BackupWriter.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "storage/DateKey.h"
#include "storage/EntryStore.h"
#include "storage/MonthDatabase.h"
#include "storage/MonthFiles.h"

#include "DiarySeed.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace {

// About 2 KB of diary text, different for each day and each version.
QString entryOf(const QDate &day, int version)
{
    const QString line
        = QStringLiteral("%1 の日記、%2 回目の書き直し。天気は晴れ、散歩に出た。\r\n")
              .arg(dateKey(day))
              .arg(version);
    QString text;
    while (text.toUtf8().size() < 2048)
        text += line;
    return text;
}

struct Diary {
    QTemporaryDir dir;
    ProgramFolder folder { dir.path() };
    MonthFiles files { folder };

    Diary()
    {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
    }

    // Every day of the months from first to last with an entry of about 2 KB.
    void fill(const QDate &first, const QDate &last)
    {
        seedDays(files, QDate(first.year(), first.month(), 1), last,
            [](const QDate &day) { return entryOf(day, 0); });
    }
};

// The save as it was before versions were kept: the row alone.
void saveWithoutVersions(const MonthFiles &files, const QDate &day, const QString &text)
{
    const QString key = dateKey(day);
    files.dbcheck(files.path(day.year(), day.month()), [&](MonthDatabase &month) {
        if (!month.contains(key))
            month.add(key, text);
        else if (text.isEmpty())
            month.remove(key);
        else
            month.change(key, text);
    });
}

// A day switch in a month of 30 entries of 2 KB, each save changing the text it stores: the
// left day is saved (keeping its version, or as before versions were kept), then the new day is
// loaded. The switches go round the month, so every day gathers versions as a user's editing
// does.
const QDate First(2002, 11, 1);

struct Switcher {
    Diary diary;
    EntryStore store;
    bool versions;

    Switcher(const Clock &clock, bool keepVersions)
        : store(diary.files, clock)
        , versions(keepVersions)
    {
        diary.fill(First, QDate(2002, 11, 30));
    }

    void dayswitch(int n) const
    {
        const QDate day = First.addDays(n % 30);
        const QString text = entryOf(day, n);
        if (versions)
            store.save(day, text);
        else
            saveWithoutVersions(diary.files, day, text);
        benchmark::DoNotOptimize(store.load(day.addDays(1)));
    }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double mean(const std::vector<double> &values)
{
    return values.empty()
        ? 0
        : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

// Both switches in one run, alternating (which goes first alternates too), so that the machine's
// load falls on both alike: the medians in ms and their ratio (target at most 1.2).
void BM_daySwitchWithVersionsAgainstWithout(benchmark::State &state)
{
    Clock clock;
    clock.pin(QDateTime(QDate(2002, 11, 30), QTime(21, 0)));
    const Switcher with(clock, true);
    const Switcher without(clock, false);
    std::vector<double> withMs;
    std::vector<double> withoutMs;
    const auto timed = [](const Switcher &switcher, int n, std::vector<double> &into) {
        const auto start = std::chrono::steady_clock::now();
        switcher.dayswitch(n);
        into.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    };
    int n = 0;
    for (auto _ : state) {
        ++n;
        if (n % 2 == 0) {
            timed(with, n, withMs);
            timed(without, n, withoutMs);
        } else {
            timed(without, n, withoutMs);
            timed(with, n, withMs);
        }
    }
    state.counters["with_ms"] = median(withMs);
    state.counters["without_ms"] = median(withoutMs);
    state.counters["ratio"] = median(withMs) / median(withoutMs);
    // The switches that move versions out of the month file are among the slower ones: the
    // means count them in full.
    state.counters["mean_ratio"] = mean(withMs) / mean(withoutMs);
}
BENCHMARK(BM_daySwitchWithVersionsAgainstWithout)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(3);

// The switch without keeping versions, on a month whose earlier 300 switches kept theirs: once
// moved out of the month file, versions cost the switches nothing.
void BM_daySwitchWithoutVersionsOnGrownMonth(benchmark::State &state)
{
    Clock clock;
    clock.pin(QDateTime(QDate(2002, 11, 30), QTime(21, 0)));
    const Switcher grown(clock, true);
    for (int i = 1; i <= 300; ++i)
        grown.dayswitch(1000 + i);
    int n = 0;
    for (auto _ : state) {
        const QDate day = First.addDays(n % 30);
        saveWithoutVersions(grown.diary.files, day, entryOf(day, ++n));
        benchmark::DoNotOptimize(grown.store.load(day.addDays(1)));
    }
}
BENCHMARK(BM_daySwitchWithoutVersionsOnGrownMonth)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3);

// The twenty-year diary, made once for both backup figures.
Diary &twentyYears()
{
    static Diary diary;
    static bool made = false;
    if (!made) {
        diary.fill(QDate(1983, 1, 1), QDate(2002, 12, 31));
        QFile ini(diary.folder.filePath(QStringLiteral("larkpage.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write("[poruka]\r\ndir=/home/user/poruka\r\n");
        made = true;
    }
    return diary;
}

void BM_backupTwentyYears(benchmark::State &state)
{
    Diary &diary = twentyYears();
    QTemporaryDir target;
    QDateTime made(QDate(2003, 1, 1), QTime(9, 0));
    for (auto _ : state) {
        const BackupResult result = BackupWriter(diary.files).write(target.path(), made);
        benchmark::DoNotOptimize(result.months.size());
        state.PauseTiming();
        QFile::remove(result.path);
        made = made.addSecs(1);
        state.ResumeTiming();
    }
    state.counters["months"] = double(diary.files.months().size());
}

// The same backup with a password: every entry encrypted (on the threads that deflate it).
void BM_encryptedBackupTwentyYears(benchmark::State &state)
{
    Diary &diary = twentyYears();
    QTemporaryDir target;
    QDateTime made(QDate(2003, 3, 1), QTime(9, 0));
    for (auto _ : state) {
        const BackupResult result
            = BackupWriter(diary.files, BackupNames::Maker::User, QStringLiteral("春はあけぼの"))
                  .write(target.path(), made);
        benchmark::DoNotOptimize(result.months.size());
        state.PauseTiming();
        QFile::remove(result.path);
        made = made.addSecs(1);
        state.ResumeTiming();
    }
}

// A plain "zip -r" of the same files (the month files copied raw, no checks), in the same run.
// False when zip could not be run.
bool zipR(const Diary &diary, const QString &out)
{
    QProcess zip;
    zip.setWorkingDirectory(diary.folder.path());
    zip.start(QStringLiteral("zip"),
        { QStringLiteral("-r"), QStringLiteral("-q"), out, QStringLiteral("nikki"),
            QStringLiteral("larkpage.ini") });
    return zip.waitForFinished(60000) && zip.exitStatus() == QProcess::NormalExit
        && zip.exitCode() == 0;
}

void BM_zipRTwentyYears(benchmark::State &state)
{
    Diary &diary = twentyYears();
    QTemporaryDir target;
    const QString out = QDir(target.path()).filePath(QStringLiteral("plain.zip"));
    for (auto _ : state) {
        if (!zipR(diary, out)) {
            state.SkipWithError("zip -r failed (is zip installed?)");
            return;
        }
        state.PauseTiming();
        QFile::remove(out);
        state.ResumeTiming();
    }
}

// The backup and "zip -r" of the same twenty years, alternating (which goes first alternates
// too), so that the machine's load falls on both alike: the medians in ms and their ratio
// (target at most 1.5).
void BM_backupAgainstZipRTwentyYears(benchmark::State &state)
{
    Diary &diary = twentyYears();
    QTemporaryDir target;
    const QString out = QDir(target.path()).filePath(QStringLiteral("plain.zip"));
    QDateTime made(QDate(2003, 2, 1), QTime(9, 0));
    std::vector<double> backupMs;
    std::vector<double> zipMs;
    const auto timed = [](const auto &work, std::vector<double> &into) {
        const auto start = std::chrono::steady_clock::now();
        const bool done = work();
        into.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        return done;
    };
    const auto backup = [&] {
        const BackupResult result = BackupWriter(diary.files).write(target.path(), made);
        made = made.addSecs(1);
        return QFile::remove(result.path);
    };
    const auto plain = [&] { return zipR(diary, out) && QFile::remove(out); };
    int n = 0;
    for (auto _ : state) {
        ++n;
        const bool done = n % 2 == 0 ? timed(backup, backupMs) && timed(plain, zipMs)
                                     : timed(plain, zipMs) && timed(backup, backupMs);
        if (!done) {
            state.SkipWithError("zip -r failed (is zip installed?)");
            return;
        }
    }
    state.counters["backup_ms"] = median(backupMs);
    state.counters["zip_ms"] = median(zipMs);
    state.counters["ratio"] = median(backupMs) / median(zipMs);
}

} // namespace

BENCHMARK(BM_backupTwentyYears)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_encryptedBackupTwentyYears)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_zipRTwentyYears)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_backupAgainstZipRTwentyYears)->Unit(benchmark::kMillisecond)->Iterations(11);

BENCHMARK_MAIN();
