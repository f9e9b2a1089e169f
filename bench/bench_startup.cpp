// Start-up: time from starting the process to the first paint of its first window. larkpage
// (with "poruka.exe" beside it, so straight to the main window, and twenty years of entries)
// runs against two yardsticks: a minimal Qt program that shows one empty window, and one whose
// window shows one Japanese label in the entry's face. All three run on the same platform
// (QT_QPA_PLATFORM as set, offscreen when unset), in turn, in one run. The counters give the
// medians and the ratios; the targets are at most 1.5 against the empty window and at most 1.3
// against the Japanese label.
#include "DiarySeed.h"
#include "platform/ProgramFolder.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A copy of a program in a folder of its own: larkpage keeps its settings and diary beside it.
QString installCopy(const QTemporaryDir &dir, const QString &program)
{
    const QString copy = dir.filePath(QFileInfo(program).fileName());
    if (!QFile::copy(program, copy)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(program));
        std::exit(1);
    }
    return copy;
}

// Nanoseconds from just before the start to the program's "first-shown" line.
qint64 timeToFirstShown(const QString &program)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 start = nowNs();
    process.start(program, {});
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("first-shown "))
            return line.mid(12).toLongLong() - start;
    }
    return -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_StartupAgainstYardsticks(benchmark::State &state)
{
    std::array<QTemporaryDir, 3> dirs;
    const std::array<QString, 3> programs = { installCopy(dirs[0], QStringLiteral(LARKPAGE_BIN)),
        installCopy(dirs[1], QStringLiteral(MINIMAL_BIN)),
        installCopy(dirs[2], QStringLiteral(LABEL_BIN)) };
    QFile(dirs[0].filePath(QStringLiteral("poruka.exe"))).open(QIODevice::WriteOnly);
    const ProgramFolder folder(dirs[0].path());
    seedDiary(MonthFiles(folder), QDate::currentDate(), 20);

    // One unmeasured start each: the first start of larkpage writes its settings, and all
    // binaries get into the page cache.
    for (const QString &program : programs) {
        if (timeToFirstShown(program) < 0) {
            state.SkipWithError("a program did not report its first window");
            return;
        }
    }

    std::array<std::vector<double>, 3> ms;
    int round = 0;
    for (auto _ : state) {
        // Each program takes each place in the order in turn, so none always runs on a warmer
        // machine.
        std::array<qint64, 3> ns {};
        for (int place = 0; place < 3; ++place) {
            const int which = (round + place) % 3;
            ns[which] = timeToFirstShown(programs[which]);
            if (ns[which] < 0) {
                state.SkipWithError("a program did not report its first window");
                return;
            }
        }
        ++round;
        for (int which = 0; which < 3; ++which)
            ms[which].push_back(ns[which] / 1e6);
        state.SetIterationTime(ns[0] / 1e9);
    }
    const double larkpage = median(ms[0]);
    const double minimal = median(ms[1]);
    const double label = median(ms[2]);
    state.counters["larkpage_median_ms"] = larkpage;
    state.counters["minimal_median_ms"] = minimal;
    state.counters["label_median_ms"] = label;
    state.counters["ratio_minimal"] = larkpage / minimal;
    state.counters["ratio_label"] = larkpage / label;
}

} // namespace

BENCHMARK(BM_StartupAgainstYardsticks)
    ->Iterations(21)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
