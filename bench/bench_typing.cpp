// Typing latency on the program's own main window: keystrokes at a steady pace (one every
// StepMs, faster than anyone types, with no pause, so the draft is taken every
// DraftKeeper::MaxWaitMs while the keys go on), each timed from the moment it was due until the
// box's repaint showing it is done. A draft taken on a keystroke's way, or one that held the
// window, shows as a late keystroke. Rounds with the draft kept and rounds without it alternate
// in one run, into a day of 2 KB and a day of 1 MB; the counters give both sides' median, 99th
// percentile and worst keystroke, and the ratio of the medians.
//
// Runs on the platform QT_QPA_PLATFORM names (offscreen when unset).
#include "CellSpot.h"
#include "DiarySeed.h"
#include "DiaryText.h"
#include "RepaintTiming.h"
#include "platform/ProgramFolder.h"
#include "program/Program.h"
#include "storage/EntryStore.h"
#include "ui/main/DraftKeeper.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const QDate Today(2024, 6, 12);
const QDate LongDay(2024, 6, 11);
constexpr qsizetype LongEntryBytes = 1024 * 1024;
constexpr int StepMs = 25;
constexpr int KeysPerRound = 160; // 4 s a round: the draft is taken twice in each

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

struct Window {
    QWidget *window = nullptr;
    QPlainTextEdit *text = nullptr;
    DraftKeeper *draft = nullptr;
    PaintWatch *watch = nullptr;
};
Window shown;

// Waits, handling events (the draft's timers among them), until moment.
void waitUntil(Clock::time_point moment)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(moment - Clock::now());
    if (left.count() > 0) {
        QEventLoop loop;
        QTimer::singleShot(int(left.count()), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QCoreApplication::processEvents();
}

// One round of keystrokes; each one's milliseconds from when it was due until it is painted.
std::vector<double> typeRound(bool drafts)
{
    shown.draft->setEnabled(drafts);
    shown.text->setFocus();
    shown.text->moveCursor(QTextCursor::End);
    std::vector<double> ms;
    Clock::time_point due = Clock::now();
    for (int key = 0; key < KeysPerRound; ++key) {
        due += std::chrono::milliseconds(StepMs);
        waitUntil(due);
        shown.watch->start();
        QTest::keyClick(shown.text, char('a' + key % 26));
        while (!shown.watch->done())
            QCoreApplication::processEvents();
        ms.push_back(std::chrono::duration<double, std::milli>(*shown.watch->done() - due).count());
    }
    shown.draft->flush();
    return ms;
}

CellSpot cellOf(int day)
{
    const auto *grid = shown.window->findChild<DayGridView *>();
    const YearMonth month = grid->month(0);
    if (const int index = grid->cellOf(QDate(month.year, month.month, day)))
        return CellSpot::of(grid, index);
    std::fprintf(stderr, "no cell for day %d\n", day);
    std::exit(1);
}

void typing(benchmark::State &state, const QDate &day)
{
    const CellSpot cell = cellOf(day.day());
    QTest::mouseClick(cell.widget, Qt::LeftButton, {}, cell.at);
    std::vector<double> with;
    std::vector<double> without;
    int round = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        // Alternating which side goes first, so neither always follows the other.
        for (const bool drafts : { round % 2 == 0, round % 2 != 0 }) {
            const std::vector<double> ms = typeRound(drafts);
            (drafts ? with : without).insert((drafts ? with : without).end(), ms.begin(), ms.end());
        }
        ++round;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    shown.draft->setEnabled(true);
    state.counters["with_median_ms"] = percentile(with, 0.5);
    state.counters["with_p99_ms"] = percentile(with, 0.99);
    state.counters["with_max_ms"] = percentile(with, 1);
    state.counters["without_median_ms"] = percentile(without, 0.5);
    state.counters["without_p99_ms"] = percentile(without, 0.99);
    state.counters["without_max_ms"] = percentile(without, 1);
    state.counters["median_ratio"] = percentile(with, 0.5) / percentile(without, 0.5);
}

void BM_Typing_2KB(benchmark::State &state)
{
    typing(state, Today);
}

void BM_Typing_1MB(benchmark::State &state)
{
    typing(state, LongDay);
}

BENCHMARK(BM_Typing_2KB)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Typing_1MB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir dir;
    QFile(dir.filePath(QStringLiteral("poruka.exe"))).open(QIODevice::WriteOnly);
    const ProgramFolder folder(dir.path());
    const MonthFiles files(folder);
    seedDiary(files, Today, 1);
    EntryStore(files).save(LongDay, diaryText(LongEntryBytes, 11));

    ProgramHooks hooks;
    hooks.pinnedNow = QDateTime(Today, QTime(21, 0));
    hooks.programFolder = dir.path();
    hooks.started = [](AppServices &, QWidget *window) {
        if (!QTest::qWaitForWindowExposed(window))
            std::fprintf(stderr, "the main window was not shown\n");
        shown.window = window;
        shown.text = window->findChild<QPlainTextEdit *>(QStringLiteral("txtbunmen"));
        shown.draft = window->findChild<DraftKeeper *>(QStringLiteral("draftKeeper"));
        shown.watch = new PaintWatch(shown.text->viewport());
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    };
    return runProgram(argc, argv, hooks);
}
