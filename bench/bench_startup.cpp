// Start-up: time from starting the process to the first paint of its first window. larkpage
// (with "poruka.exe" beside it, so straight to the main window, and twenty years of entries)
// runs against four yardsticks: a minimal Qt program that shows one empty window, one whose
// window shows one Japanese label in the entry's face, a replica that builds the main window's
// widget tree plainly (menus, labels, fonts and the day's text, no logic and no database), and
// the same replica building only the window's frame (menu titles without items, no day labels,
// an empty box): the floor that building less can reach. All five run on the same platform
// (QT_QPA_PLATFORM as set, offscreen when unset), in turn, in one run. The counters give the
// medians and the ratios; the targets are at most 1.5 against the empty window and at most 1.3
// against the Japanese label, and below the replica.
#include "DiarySeed.h"
#include "diary/EntryText.h"
#include "platform/ProgramFolder.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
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
qint64 timeToFirstShown(const QString &program, const QStringList &arguments = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 start = nowNs();
    process.start(program, arguments);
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
    enum Program { Larkpage, Minimal, Label, Replica, Frame, Count };
    std::array<QTemporaryDir, Count> dirs;
    const std::array<QString, Count> programs = {
        installCopy(dirs[Larkpage], QStringLiteral(LARKPAGE_BIN)),
        installCopy(dirs[Minimal], QStringLiteral(MINIMAL_BIN)),
        installCopy(dirs[Label], QStringLiteral(LABEL_BIN)),
        installCopy(dirs[Replica], QStringLiteral(REPLICA_BIN)),
        installCopy(dirs[Frame], QStringLiteral(REPLICA_BIN)),
    };
    const auto arguments = [](int which) {
        return which == Frame ? QStringList { QStringLiteral("--frame") } : QStringList();
    };
    QFile(dirs[Larkpage].filePath(QStringLiteral("poruka.exe"))).open(QIODevice::WriteOnly);
    const ProgramFolder folder(dirs[Larkpage].path());
    const QDate today = QDate::currentDate();
    seedDiary(MonthFiles(folder), today, 20);
    // The replica's box shows the same text as larkpage's.
    QFile entry(dirs[Replica].filePath(QStringLiteral("entry.txt")));
    if (!entry.open(QIODevice::WriteOnly)
        || entry.write(EntryText::toBox(seededEntry(today)).toUtf8()) < 0) {
        state.SkipWithError("cannot write the replica's entry");
        return;
    }
    entry.close();

    // One unmeasured start each: the first start of larkpage writes its settings, and all
    // binaries get into the page cache.
    for (int which = 0; which < Count; ++which) {
        if (timeToFirstShown(programs[which], arguments(which)) < 0) {
            state.SkipWithError("a program did not report its first window");
            return;
        }
    }

    std::array<std::vector<double>, Count> ms;
    int round = 0;
    for (auto _ : state) {
        // Each program takes each place in the order in turn, so none always runs on a warmer
        // machine.
        std::array<qint64, Count> ns {};
        for (int place = 0; place < Count; ++place) {
            const int which = (round + place) % Count;
            ns[which] = timeToFirstShown(programs[which], arguments(which));
            if (ns[which] < 0) {
                state.SkipWithError("a program did not report its first window");
                return;
            }
        }
        ++round;
        for (int which = 0; which < Count; ++which)
            ms[which].push_back(ns[which] / 1e6);
        state.SetIterationTime(ns[Larkpage] / 1e9);
    }
    const double larkpage = median(ms[Larkpage]);
    const double minimal = median(ms[Minimal]);
    const double label = median(ms[Label]);
    const double replica = median(ms[Replica]);
    const double frame = median(ms[Frame]);
    state.counters["larkpage_median_ms"] = larkpage;
    state.counters["replica_median_ms"] = replica;
    state.counters["label_median_ms"] = label;
    state.counters["minimal_median_ms"] = minimal;
    state.counters["frame_median_ms"] = frame;
    state.counters["ratio_replica"] = larkpage / replica;
    state.counters["ratio_label"] = larkpage / label;
    state.counters["ratio_minimal"] = larkpage / minimal;
    // How far the window's frame alone is from the label: above 1.3, building less cannot meet
    // the label target.
    state.counters["frame_ratio_label"] = frame / label;
    std::printf("medians of %d rounds: larkpage %.1f ms, replica %.1f ms, the window's frame "
                "%.1f ms, one label %.1f ms, empty window %.1f ms\n"
                "larkpage / one label %.2f, larkpage / replica %.2f, larkpage / empty %.2f, "
                "frame / one label %.2f\n",
        round, larkpage, replica, frame, label, minimal, larkpage / label, larkpage / replica,
        larkpage / minimal, frame / label);
    std::fflush(stdout);
}

} // namespace

BENCHMARK(BM_StartupAgainstYardsticks)
    ->Iterations(21)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
