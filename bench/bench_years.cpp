// What grows with the years written: the same measures on diaries of 1, 5, 20 and 50 years of
// daily entries of 1 to 4 KB of Japanese, in one run, printed as one table. For each diary:
// start-up to the first paint of the main window (the start-up probe, as bench_startup runs
// it) with the peak memory at that paint; then a session of the program on it: day switches
// (Alt+← and Alt+→ between two days with entries, each after an edit, until the new entry is
// painted), the first search over the whole diary and later ones, and the session's peak
// memory. The start-ups run in rounds, each round starting every diary once in a turning
// order, and the sessions likewise, so that the machine's load falls on every size alike.
//
//   bench_years [rounds]        (21 start-up rounds and 3 session rounds unless given)
//
// Runs on the platform QT_QPA_PLATFORM names (offscreen when unset).
#include "DiarySeed.h"
#include "RepaintTiming.h"
#include "platform/ProgramFolder.h"
#include "program/Program.h"
#include "search/DiarySearch.h"
#include "storage/MonthFiles.h"
#include "ui/AppServices.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr std::array<int, 4> Years { 1, 5, 20, 50 };
constexpr int Switches = 21;
constexpr int LaterSearches = 5;
const QString FirstWord = QStringLiteral("箱根");
const QString LaterWord = QStringLiteral("公園");

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The peak resident memory of this process so far in kB, where the system tells it.
long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The session, in the child process: the program on the diary in folder, measured from inside.
int runSession(int argc, char **argv, const QString &folder)
{
    ProgramHooks hooks;
    hooks.programFolder = folder;
    hooks.started = [](AppServices &services, QWidget *window) {
        if (!QTest::qWaitForWindowExposed(window))
            std::fprintf(stderr, "the main window was not shown\n");
        auto *text = window->findChild<QPlainTextEdit *>(QStringLiteral("txtbunmen"));
        PaintWatch watch(text->viewport());
        text->setFocus();
        const auto step = [&](Qt::Key key) {
            QTextCursor(text->document()).insertText(QStringLiteral("。"));
            QCoreApplication::processEvents();
            return timeToRepaint(watch, [&] { QTest::keyClick(text, key, Qt::AltModifier); });
        };
        step(Qt::Key_Left);
        std::vector<double> switches;
        for (int n = 0; n < Switches; ++n)
            switches.push_back(step(n % 2 ? Qt::Key_Left : Qt::Key_Right));

        DiarySearch search(services.monthFiles);
        auto start = std::chrono::steady_clock::now();
        const SearchOutcome first = search.search(FirstWord, TextFolding::Kana::Distinct);
        const double firstMs = msSince(start);
        std::vector<double> later;
        for (int n = 0; n < LaterSearches; ++n) {
            start = std::chrono::steady_clock::now();
            search.search(n % 2 ? FirstWord : LaterWord, TextFolding::Kana::Distinct);
            later.push_back(msSince(start));
        }
        std::printf("session %.3f %.3f %.3f %ld %d\n", median(switches), firstMs, median(later),
            peakKb(), first.searched);
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    };
    return runProgram(argc, argv, hooks);
}

struct Diary {
    int years = 0;
    QTemporaryDir dir;
    QString probe;
    std::vector<double> startMs;
    std::vector<double> startPeakMb;
    std::vector<double> switchMs, firstSearchMs, laterSearchMs, sessionPeakMb;
    int entries = 0;
};

QProcessEnvironment environment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Runs program with arguments; its standard output, or nothing when it did not end well.
std::optional<QList<QByteArray>> run(
    const QString &program, const QStringList &arguments, qint64 *startNs = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    if (startNs)
        *startNs = nowNs();
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    return process.readAllStandardOutput().split('\n');
}

bool startOnce(Diary &diary, bool measured)
{
    qint64 start = 0;
    const auto lines = run(diary.probe, {}, &start);
    if (!lines)
        return false;
    qint64 shown = 0;
    long peak = 0;
    for (const QByteArray &line : *lines) {
        if (line.startsWith("first-shown "))
            shown = line.mid(12).toLongLong();
        if (line.startsWith("peak-kb "))
            peak = line.mid(8).toLong();
    }
    if (shown == 0)
        return false;
    if (measured) {
        diary.startMs.push_back((shown - start) / 1e6);
        diary.startPeakMb.push_back(peak / 1024.0);
    }
    return true;
}

bool sessionOnce(Diary &diary, const QString &self)
{
    const auto lines = run(self, { QStringLiteral("--session"), diary.dir.path() });
    if (!lines)
        return false;
    for (const QByteArray &line : *lines) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 6 && f[0] == "session") {
            diary.switchMs.push_back(f[1].toDouble());
            diary.firstSearchMs.push_back(f[2].toDouble());
            diary.laterSearchMs.push_back(f[3].toDouble());
            diary.sessionPeakMb.push_back(f[4].toLong() / 1024.0);
            diary.entries = f[5].toInt();
            return true;
        }
    }
    return false;
}

int runTable(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const int sessionRounds = std::max(1, rounds / 7);
    const QString self = QCoreApplication::applicationFilePath();
    const QDate today = QDate::currentDate();

    std::vector<std::unique_ptr<Diary>> diaries;
    for (const int years : Years) {
        auto diary = std::make_unique<Diary>();
        diary->years = years;
        diary->probe = diary->dir.filePath(QStringLiteral("larkpage"));
        if (!QFile::copy(QStringLiteral(LARKPAGE_BIN), diary->probe)) {
            std::fprintf(stderr, "cannot copy the start-up probe\n");
            return 1;
        }
        QFile(diary->dir.filePath(QStringLiteral("poruka.exe"))).open(QIODevice::WriteOnly);
        seedDiary(MonthFiles(ProgramFolder(diary->dir.path())), today, years);
        // The first start writes the settings; every file gets into the page cache.
        if (!startOnce(*diary, false)) {
            std::fprintf(stderr, "larkpage did not report its first window\n");
            return 1;
        }
        diaries.push_back(std::move(diary));
    }
    const int count = int(diaries.size());
    for (int round = 0; round < rounds; ++round) {
        for (int place = 0; place < count; ++place) {
            if (!startOnce(*diaries[(round + place) % count], true)) {
                std::fprintf(stderr, "larkpage did not report its first window\n");
                return 1;
            }
        }
    }
    for (int round = 0; round < sessionRounds; ++round) {
        for (int place = 0; place < count; ++place) {
            if (!sessionOnce(*diaries[(round + place) % count], self)) {
                std::fprintf(stderr, "a session did not end well\n");
                return 1;
            }
        }
    }

    std::printf("medians: start-up of %d rounds, sessions of %d rounds (%d switches, %d later "
                "searches each)\n\n",
        rounds, sessionRounds, Switches, LaterSearches);
    std::printf("| years | entries | start-up | peak at first paint | day switch | first search "
                "| later search | session peak |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const auto &d : diaries) {
        std::printf("| %d | %d | %.1f ms | %.1f MB | %.2f ms | %.0f ms | %.1f ms | %.1f MB |\n",
            d->years, d->entries, median(d->startMs), median(d->startPeakMb), median(d->switchMs),
            median(d->firstSearchMs), median(d->laterSearchMs), median(d->sessionPeakMb));
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--session") == 0)
        return runSession(argc, argv, QString::fromLocal8Bit(argv[2]));
    return runTable(argc, argv);
}
