// The same day in earlier years, as the window "過去の同じ日" lists it while it follows the
// selection: 50 years of daily entries of 1 to 4 KB (18,000 entries in 600 month files). The
// target: the list for a day in under 20 ms once its months have been read. "first" reads the
// day's month of every year; "again" is every later listing (only the files' sizes and times
// are checked); "next day" moves on a day in the same month, as the keys do.
//
// Run: bench/bench_sameday

#include "DiarySeed.h"

#include "platform/ProgramFolder.h"
#include "search/SameDayList.h"
#include "storage/MonthFiles.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

const QDate LastDay(2026, 12, 19);
const QDate Selected(2026, 11, 5);
constexpr int Years = 50;

struct Diary {
    QTemporaryDir dir;
    ProgramFolder folder { dir.path() };
    MonthFiles files { folder };

    Diary()
    {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        seedDiary(files, LastDay, Years);
        // Written long ago, as a diary's earlier years are: their stamps are settled.
        const QDateTime written = QDateTime::currentDateTime().addDays(-1);
        for (QDate month(LastDay.year() - Years, 1, 1); month <= LastDay;
             month = month.addMonths(1)) {
            QFile file(files.path(month.year(), month.month()));
            if (file.open(QIODevice::ReadWrite))
                file.setFileTime(written, QFileDevice::FileModificationTime);
        }
    }
};

Diary &diary()
{
    static const std::unique_ptr<Diary> made = std::make_unique<Diary>();
    return *made;
}

void checkRows(benchmark::State &state, const SameDayList::Outcome &outcome)
{
    if (outcome.rows.size() != Years - 1 && outcome.rows.size() != Years)
        state.SkipWithError("not every year listed");
}

void BM_SameDayFirst(benchmark::State &state)
{
    Diary &d = diary();
    for (auto _ : state) {
        SameDayList list(d.files);
        SameDayList::Outcome outcome = list.before(Selected);
        checkRows(state, outcome);
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["years"] = Years;
}

void BM_SameDayAgain(benchmark::State &state)
{
    Diary &d = diary();
    SameDayList list(d.files);
    checkRows(state, list.before(Selected));
    for (auto _ : state) {
        SameDayList::Outcome outcome = list.before(Selected);
        checkRows(state, outcome);
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["years"] = Years;
}

void BM_SameDayNextDay(benchmark::State &state)
{
    Diary &d = diary();
    SameDayList list(d.files);
    checkRows(state, list.before(Selected));
    int step = 0;
    for (auto _ : state) {
        SameDayList::Outcome outcome = list.before(Selected.addDays(step++ % 20));
        checkRows(state, outcome);
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["years"] = Years;
}

} // namespace

BENCHMARK(BM_SameDayFirst)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SameDayAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameDayNextDay)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
