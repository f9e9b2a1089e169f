// Start-up: time from starting the process to the first paint of its first window, larkpage
// (with "poruka.exe" beside it, so straight to the main window) against a minimal Qt program
// that shows one empty window. Both run on the same platform (QT_QPA_PLATFORM as set, offscreen
// when unset), alternating, in one run. The counters give the medians and their ratio; the
// target is a ratio of at most 1.5.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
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

void BM_StartupAgainstMinimalWindow(benchmark::State &state)
{
    QTemporaryDir larkpageDir;
    QTemporaryDir minimalDir;
    const QString larkpage = installCopy(larkpageDir, QStringLiteral(LARKPAGE_BIN));
    const QString minimal = installCopy(minimalDir, QStringLiteral(MINIMAL_BIN));
    QFile(larkpageDir.filePath(QStringLiteral("poruka.exe"))).open(QIODevice::WriteOnly);

    // One unmeasured start each: the first start of larkpage creates its settings and month
    // file, and both binaries get into the page cache.
    if (timeToFirstShown(larkpage) < 0 || timeToFirstShown(minimal) < 0) {
        state.SkipWithError("a program did not report its first window");
        return;
    }

    std::vector<double> larkpageMs;
    std::vector<double> minimalMs;
    bool larkpageFirst = true;
    for (auto _ : state) {
        qint64 a = 0;
        qint64 b = 0;
        // Alternate the order so neither program always runs on a warmer machine.
        if (larkpageFirst) {
            a = timeToFirstShown(larkpage);
            b = timeToFirstShown(minimal);
        } else {
            b = timeToFirstShown(minimal);
            a = timeToFirstShown(larkpage);
        }
        larkpageFirst = !larkpageFirst;
        if (a < 0 || b < 0) {
            state.SkipWithError("a program did not report its first window");
            return;
        }
        larkpageMs.push_back(a / 1e6);
        minimalMs.push_back(b / 1e6);
        state.SetIterationTime(a / 1e9);
    }
    const double l = median(larkpageMs);
    const double m = median(minimalMs);
    state.counters["larkpage_median_ms"] = l;
    state.counters["minimal_median_ms"] = m;
    state.counters["ratio"] = l / m;
}

} // namespace

BENCHMARK(BM_StartupAgainstMinimalWindow)
    ->Iterations(21)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
