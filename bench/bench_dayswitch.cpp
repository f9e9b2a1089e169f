// The day switch as the user sees it: from the click on another day's cell until the new entry
// is painted, on the program's own main window with twenty years of entries of 1 to 4 KB of
// Japanese text. The yardstick is a bare Qt window of the same size holding a plain text box of
// the same size and font, which swaps the same two texts. Both sides run in turn in one run;
// the counters give the medians and their ratio (target: at most 1.2), and the time until the
// left day's save that follows the repaint is done. The long-entry cases
// time a day switch between entries of 1 MB and a paste of 1 MB (targets: under 300 ms each),
// and the same for the longest entry the box takes (target: the window never stops answering
// for a second).
//
// Runs on the platform QT_QPA_PLATFORM names (offscreen when unset); scripts/bench-dayswitch.sh
// runs it offscreen and under Xvfb.
#include "CellSpot.h"
#include "DiarySeed.h"
#include "RepaintTiming.h"
#include "diary/EntryText.h"
#include "platform/ProgramFolder.h"
#include "program/Program.h"
#include "storage/EntryStore.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

const QDate Today(2024, 6, 12);
// Days of the month after Today's, shown in the grid's second month, holding entries of 1 MB.
const QDate LongDays[2] = { QDate(2024, 7, 10), QDate(2024, 7, 11) };
constexpr qsizetype LongEntryBytes = 1024 * 1024;
// Days holding entries as long as the box takes (EntryText::MaxLength characters), less room
// for the edits the benchmark makes.
const QDate LimitDays[2] = { QDate(2024, 7, 20), QDate(2024, 7, 21) };
constexpr qsizetype LimitEntryBytes = (EntryText::MaxLength - 1000) * 2;

// The program's main window, found by its control names.
struct MainWindow {
    QWidget *window;
    QPlainTextEdit *text;
    PaintWatch *watch;

    explicit MainWindow(QWidget *w)
        : window(w)
        , text(w->findChild<QPlainTextEdit *>(QStringLiteral("txtbunmen")))
        , watch(new PaintWatch(text->viewport()))
    {
    }

    // The cell showing day of the first (frame 0) or second (frame 1) month.
    CellSpot cell(int frame, int day) const
    {
        const auto *grid = window->findChild<DayGridView *>();
        const YearMonth month = grid->month(frame);
        if (const int index = grid->cellOf(QDate(month.year, month.month, day)))
            return CellSpot::of(grid, index);
        std::fprintf(stderr, "no cell for day %d\n", day);
        std::exit(1);
    }

    // An edit as the user makes one, so each switch has a changed entry to save.
    void edit() const
    {
        QTextCursor cursor(text->document());
        cursor.insertText(QStringLiteral("。"));
        QCoreApplication::processEvents();
    }

    // The click on cell until the new day is painted; returned gets the time until the click's
    // handling ends, the left day's save included.
    double click(const CellSpot &cell, double *returned = nullptr) const
    {
        return timeToRepaint(
            *watch, [cell] { QTest::mouseClick(cell.widget, Qt::LeftButton, {}, cell.at); },
            returned);
    }
};

// The yardstick: a window of the main window's size with one plain text box placed, sized and
// set like the entry box.
struct BareWindow {
    QWidget window;
    QPlainTextEdit *text;
    PaintWatch *watch;

    explicit BareWindow(const MainWindow &main)
        : text(new QPlainTextEdit(&window))
        , watch(new PaintWatch(text->viewport()))
    {
        window.resize(main.window->size());
        text->setGeometry(QRect(main.text->mapTo(main.window, QPoint(0, 0)), main.text->size()));
        text->setFont(main.text->font());
        text->setVerticalScrollBarPolicy(main.text->verticalScrollBarPolicy());
        text->setHorizontalScrollBarPolicy(main.text->horizontalScrollBarPolicy());
        // Beside the main window, so neither covers the other under a window system.
        window.move(main.window->frameGeometry().topRight() + QPoint(8, 0));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            std::fprintf(stderr, "the bare window was not shown\n");
    }

    double swap(const QString &boxText)
    {
        return timeToRepaint(*watch, [&] { text->setPlainText(boxText); });
    }
};

MainWindow *mainWindow = nullptr;

void BM_DaySwitchAgainstBareSwap(benchmark::State &state)
{
    const MainWindow &main = *mainWindow;
    const int days[2] = { Today.day() - 2, Today.day() - 1 };
    const QString texts[2]
        = { EntryText::toBox(seededEntry(QDate(Today.year(), Today.month(), days[0]))),
              EntryText::toBox(seededEntry(QDate(Today.year(), Today.month(), days[1]))) };
    BareWindow bare(main);
    main.click(main.cell(0, days[0]));
    bare.swap(texts[0]);
    // After the first paint the program reads the other months' marks on a thread of its own;
    // the switches are timed once that start-up work is done, so that it falls on neither side.
    QTest::qWait(2000);
    for (int n = 0; n < 4; ++n) {
        main.edit();
        main.click(main.cell(0, days[(n + 1) % 2]));
        bare.swap(texts[(n + 1) % 2]);
    }

    std::vector<double> larkpageMs;
    std::vector<double> savedMs;
    std::vector<double> bareMs;
    int round = 0;
    for (auto _ : state) {
        const int to = (round + 1) % 2;
        main.edit();
        double a = 0;
        double b = 0;
        double saved = 0;
        if (round % 2 == 0) {
            a = main.click(main.cell(0, days[to]), &saved);
            b = bare.swap(texts[to]);
        } else {
            b = bare.swap(texts[to]);
            a = main.click(main.cell(0, days[to]), &saved);
        }
        ++round;
        larkpageMs.push_back(a);
        savedMs.push_back(saved);
        bareMs.push_back(b);
        state.SetIterationTime(a / 1e3);
    }
    const double l = median(larkpageMs);
    const double m = median(bareMs);
    state.counters["larkpage_median_ms"] = l;
    state.counters["bare_median_ms"] = m;
    // The click until its handling ends: the left day's durable save follows the repaint.
    state.counters["larkpage_saved_median_ms"] = median(savedMs);
    state.counters["ratio"] = l / m;
}

// A paste of text of bytes into an empty day.
void paste(benchmark::State &state, qsizetype bytes)
{
    const MainWindow &main = *mainWindow;
    main.click(main.cell(0, Today.day()));
    main.text->clear();
    QGuiApplication::clipboard()->setText(EntryText::toBox(diaryText(bytes, 7)));
    main.text->setFocus();
    std::vector<double> ms;
    for (auto _ : state) {
        const double t = timeToRepaint(
            *main.watch, [&] { QTest::keyClick(main.text, Qt::Key_V, Qt::ControlModifier); });
        ms.push_back(t);
        state.SetIterationTime(t / 1e3);
        main.text->clear();
        QCoreApplication::processEvents();
    }
    state.counters["median_ms"] = median(ms);
    state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
}

// Switches between two days of the second month holding long entries.
void switchBetween(benchmark::State &state, const QDate (&days)[2])
{
    const MainWindow &main = *mainWindow;
    main.click(main.cell(1, days[0].day()));
    std::vector<double> ms;
    std::vector<double> savedMs;
    int round = 0;
    for (auto _ : state) {
        main.edit();
        double saved = 0;
        const double t = main.click(main.cell(1, days[++round % 2].day()), &saved);
        ms.push_back(t);
        savedMs.push_back(saved);
        state.SetIterationTime(t / 1e3);
    }
    state.counters["median_ms"] = median(ms);
    state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
    // Until the click's handling ends, the save of the long entry left included: the longest
    // the window does not answer.
    state.counters["saved_max_ms"] = *std::max_element(savedMs.begin(), savedMs.end());
}

void BM_DaySwitch_1MB(benchmark::State &state)
{
    switchBetween(state, LongDays);
}

void BM_Paste_1MB(benchmark::State &state)
{
    paste(state, LongEntryBytes);
}
void BM_Paste_Limit(benchmark::State &state)
{
    paste(state, LimitEntryBytes);
}
void BM_DaySwitch_Limit(benchmark::State &state)
{
    switchBetween(state, LimitDays);
}

BENCHMARK(BM_DaySwitchAgainstBareSwap)
    ->Iterations(101)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DaySwitch_1MB)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste_1MB)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DaySwitch_Limit)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste_Limit)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    seedDiary(files, Today, 20);
    const EntryStore store(files);
    for (const QDate &day : LongDays)
        store.save(day, diaryText(LongEntryBytes, day.day()));
    for (const QDate &day : LimitDays)
        store.save(day, diaryText(LimitEntryBytes, day.day()));

    ProgramHooks hooks;
    hooks.pinnedNow = QDateTime(Today, QTime(21, 0));
    hooks.programFolder = dir.path();
    hooks.started = [](AppServices &, QWidget *window) {
        if (!QTest::qWaitForWindowExposed(window))
            std::fprintf(stderr, "the main window was not shown\n");
        MainWindow main(window);
        mainWindow = &main;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        mainWindow = nullptr;
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    };
    return runProgram(argc, argv, hooks);
}
