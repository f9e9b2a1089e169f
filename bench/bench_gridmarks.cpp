// The grid fill with the entry marks against the same fill without them, in one run. The target:
// at most 1.2 times. Both months shown have an entry of 2 KB on every day, so the marks' two
// queries (one per displayed month) read full month files: "first shown" makes them on every
// fill, "seen before" is a fill of months shown before whose files have not changed since.
// "long entries" is the first-shown fill with entries of 8 KB, whose texts run on over several
// pages of the month file. "warmed at start-up" is the first-shown fill after the background
// reading of every month the window starts once it has painted (not timed: it runs while the
// user reads and types).
//
// Run: bench/bench_gridmarks   (reports fill_ms, marked_ms and their ratio)

#include "DiaryText.h"

#include "app/SelectionState.h"
#include "app/ini.h"
#include "backup/AutoBackupRunner.h"
#include "monthsource/MonthSource.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/SecretStore.h"
#include "platform/TextCodec.h"
#include "platform/gui/DesktopSystemActions.h"
#include "platform/gui/FontFaces.h"
#include "search/EntryDays.h"
#include "storage/EntryStore.h"
#include "storage/MonthFiles.h"
#include "ui/AppServices.h"
#include "ui/ErrorBoundary.h"
#include "ui/dialogs/QtDialogs.h"
#include "ui/main/DayGridView.h"
#include "ui/main/drawmarks.h"
#include "ui/main/drawmonths.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const QDate First(2002, 11, 1);

// The program's services on a program folder of their own, and the grid's labels.
struct Grid {
    QTemporaryDir dir;
    ProgramFolder folder { dir.path() };
    ::Clock clock;
    TextCodec codec = TextCodec::system();
    ini settings { folder, codec };
    MonthFiles monthFiles { folder };
    EntryStore entries { monthFiles, clock };
    MonthSource months;
    SelectionState selection;
    QtDialogs dialogs;
    DesktopSystemActions system;
    NoRegistry registry;
    ErrorBoundary boundary { dialogs, system };
    AutoBackupRunner autoBackup { monthFiles, false };
    NoSecretStore secrets;
    AppServices services { folder, clock, codec, settings, monthFiles, entries, months, selection,
        dialogs, system, registry, boundary, autoBackup, secrets };

    EntryDays entryDays { monthFiles };
    QWidget window;
    DayGridView grid { QRect(0, 0, 161, 193), QRect(0, 192, 161, 169), &window };

    explicit Grid(qsizetype entryBytes)
    {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        clock.pin(QDateTime(QDate(2002, 11, 5), QTime(9, 0)));
        selection.homefolder = dir.path();
        months.SetFolder(folder.pathWithSeparator());
        for (const QDate month : { First, First.addMonths(1) }) {
            for (QDate day = month; day.month() == month.month(); day = day.addDays(1))
                entries.save(day, diaryText(entryBytes, unsigned(day.toJulianDay())));
            // Written a while ago, as a diary's months are, not a moment ago.
            QFile written(monthFiles.path(month.year(), month.month()));
            if (!written.open(QIODevice::ReadWrite)
                || !written.setFileTime(
                    QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime))
                throw std::runtime_error("file time");
        }
        window.show();
        QApplication::processEvents();
    }

    void fill(bool marks, EntryDays *firstLook = nullptr)
    {
        drawmonths(services, grid, First);
        if (marks)
            drawmarks(firstLook ? *firstLook : entryDays, grid, true);
    }
};

// How the marks of the two months shown are found.
enum class Marks {
    SeenBefore, // both months were shown before, their files unchanged since
    FirstShown, // their files are queried, as when the months are shown for the first time
    WarmedAtStartUp, // shown for the first time, after the background reading of every month
};

void runFill(benchmark::State &state, Marks marks, qsizetype entryBytes = 2048)
{
    Grid grid(entryBytes);
    grid.fill(true);
    double plainTotal = 0, markedTotal = 0;
    for (auto _ : state) {
        std::unique_ptr<EntryDays> firstLook;
        if (marks != Marks::SeenBefore) {
            firstLook = std::make_unique<EntryDays>(grid.monthFiles);
            if (marks == Marks::WarmedAtStartUp) {
                firstLook->warm();
                firstLook->finishWarming();
                // So that the fill timed next starts as in the other cases, after a fill.
                grid.fill(false);
            }
        }
        auto start = Clock::now();
        grid.fill(false);
        plainTotal += millisecondsSince(start);
        start = Clock::now();
        grid.fill(true, firstLook.get());
        const double marked = millisecondsSince(start);
        markedTotal += marked;
        state.SetIterationTime(marked / 1000);
        if (!grid.grid.isMarked(6))
            state.SkipWithError("the marks are missing");
    }
    const double n = double(state.iterations());
    state.counters["fill_ms"] = plainTotal / n;
    state.counters["marked_ms"] = markedTotal / n;
    state.counters["ratio"] = markedTotal / plainTotal;
}
void BM_gridFillMonthsSeenBefore(benchmark::State &state)
{
    runFill(state, Marks::SeenBefore);
}
BENCHMARK(BM_gridFillMonthsSeenBefore)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

void BM_gridFillMonthsFirstShown(benchmark::State &state)
{
    runFill(state, Marks::FirstShown);
}
BENCHMARK(BM_gridFillMonthsFirstShown)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

void BM_gridFillMonthsFirstShownLongEntries(benchmark::State &state)
{
    runFill(state, Marks::FirstShown, 8192);
}
BENCHMARK(BM_gridFillMonthsFirstShownLongEntries)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

void BM_gridFillMonthsWarmedAtStartUp(benchmark::State &state)
{
    runFill(state, Marks::WarmedAtStartUp);
}
BENCHMARK(BM_gridFillMonthsWarmedAtStartUp)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
