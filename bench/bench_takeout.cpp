// The diary of 20 years leaving the window: the PDF book of every day (1 to 4 KB of Japanese a
// day, about 7,300 entries) against poppler's pdftotext reading that PDF back, and the text
// export (one file, one a month, one a day) against `cat` writing the same bytes from those
// files into one file. The yardsticks are programs that move the same output once, so the ratios
// say what the layout and the month files' reading cost beyond it.
//
// Run: bench/bench_takeout   (each benchmark reports its time, the yardstick's and their ratio)

#include "DiarySeed.h"

#include "export/TextExport.h"
#include "platform/ProgramFolder.h"
#include "platform/gui/FontFaces.h"
#include "storage/MonthFiles.h"
#include "ui/export/PdfExport.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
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

const QDate LastDay(2026, 12, 19);
constexpr int Years = 20;

struct Diary {
    QTemporaryDir dir;
    ProgramFolder folder { dir.path() };
    MonthFiles files { folder };
    DiaryRange range { LastDay.addYears(-Years).addDays(1), LastDay };

    Diary()
    {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        seedDiary(files, LastDay, Years);
    }
    QString path(const QString &name) const { return dir.filePath(name); }
};

Diary &diary()
{
    static Diary made;
    return made;
}

// A program's time for the given arguments, through the shell so that its output can go to a
// file.
double timeCommand(const QString &command)
{
    const auto start = Clock::now();
    QProcess shell;
    shell.start(QStringLiteral("sh"), { QStringLiteral("-c"), command });
    shell.waitForFinished(-1);
    const double elapsed = millisecondsSince(start);
    if (shell.exitCode() != 0)
        throw std::runtime_error("the yardstick failed");
    return elapsed;
}

QString quoted(const QString &path)
{
    return u'\'' + path + u'\'';
}

void BM_pdf20Years(benchmark::State &state)
{
    Diary &d = diary();
    const QString pdf = d.path(QStringLiteral("diary.pdf"));
    const QFont font = FontFaces::font(QStringLiteral("ＭＳ 明朝"), 10.5);
    const std::atomic<bool> cancel = false;
    double own = 0, yardstick = 0;
    int pages = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const PdfExport::Outcome outcome
            = PdfExport::write(d.files, { pdf, d.range, font, QPageSize(QPageSize::A4) }, cancel);
        const double elapsed = millisecondsSince(start);
        state.SetIterationTime(elapsed / 1000);
        own += elapsed;
        pages = outcome.pages;
        if (pages == 0 || !outcome.failure.isEmpty())
            state.SkipWithError("no PDF");
        yardstick += timeCommand(QStringLiteral("pdftotext -enc UTF-8 %1 %2")
                                     .arg(quoted(pdf), quoted(pdf + QStringLiteral(".txt"))));
    }
    const double n = double(state.iterations());
    state.counters["pages"] = pages;
    state.counters["MB"] = QFileInfo(pdf).size() / 1e6;
    state.counters["pdf_ms"] = own / n;
    state.counters["pdftotext_ms"] = yardstick / n;
    state.counters["ratio"] = own / yardstick;
}
BENCHMARK(BM_pdf20Years)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void runExport(benchmark::State &state, TextExport::Split split)
{
    Diary &d = diary();
    TextExport::Options options;
    options.format = TextExport::Format::Markdown;
    options.split = split;
    const QString out = d.path(QStringLiteral("out%1").arg(int(split)));
    const QString copy = d.path(QStringLiteral("copy%1").arg(int(split)));
    QDir().mkpath(out);
    QDir().mkpath(copy);
    const QString target
        = split == TextExport::Split::OneFile ? QDir(out).filePath(QStringLiteral("all.md")) : out;
    double own = 0, yardstick = 0;
    qint64 bytes = 0;
    int written = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const TextExport::Outcome outcome = TextExport(options).write(d.files, d.range, target);
        const double elapsed = millisecondsSince(start);
        state.SetIterationTime(elapsed / 1000);
        own += elapsed;
        written = int(outcome.written.size());
        if (written == 0 || !outcome.failure.isEmpty())
            state.SkipWithError("nothing written");
        // cat writes the same bytes once more, into one file, and syncs it.
        yardstick += timeCommand(QStringLiteral("cd %1 && cat -- * > %2/all && sync %2/all")
                                     .arg(quoted(out), quoted(copy)));
    }
    for (const QFileInfo &file : QDir(out).entryInfoList(QDir::Files))
        bytes += file.size();
    const double n = double(state.iterations());
    state.counters["files"] = written;
    state.counters["MB"] = bytes / 1e6;
    state.counters["export_ms"] = own / n;
    state.counters["cat_ms"] = yardstick / n;
    state.counters["ratio"] = own / yardstick;
}

void BM_exportOneFile(benchmark::State &state)
{
    runExport(state, TextExport::Split::OneFile);
}
BENCHMARK(BM_exportOneFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_exportPerMonth(benchmark::State &state)
{
    runExport(state, TextExport::Split::PerMonth);
}
BENCHMARK(BM_exportPerMonth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_exportPerDay(benchmark::State &state)
{
    runExport(state, TextExport::Split::PerDay);
}
BENCHMARK(BM_exportPerDay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
