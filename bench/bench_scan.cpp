// The changed-file scan ("検索") on a site of 100,000 files in 1,000 folders, timed against
// `find SITE -type f -newermt DATE` on the same tree in the same run, both on a warm cache.
// Targets: with no file listed at most 2 times find's time; with every file listed at most
// 3 times, the lines going into a real history box (QPlainTextEdit, offscreen platform).
//
// The site is made once in /tmp/larkpage-bench-site (a few seconds) and kept for later runs.
// Run: bench/bench_scan   (each benchmark reports scan_ms, find_ms and their ratio)

#include "app/SelectionState.h"
#include "app/ini.h"
#include "backup/AutoBackupRunner.h"
#include "monthsource/MonthSource.h"
#include "pages/ChangedFileScan.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/SecretStore.h"
#include "platform/TextCodec.h"
#include "platform/gui/DesktopSystemActions.h"
#include "storage/EntryStore.h"
#include "storage/MonthFiles.h"
#include "ui/AppServices.h"
#include "ui/ErrorBoundary.h"
#include "ui/dialogs/QtDialogs.h"
#include "ui/pages/frmhistory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <stdexcept>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Site = QStringLiteral("/tmp/larkpage-bench-site");
const QString Complete = QStringLiteral("/tmp/larkpage-bench-site.complete");
constexpr int Folders = 1000; // 10 at the top, 99 below each
constexpr int FilesPerFolder = 100;
constexpr int Files = Folders * FilesPerFolder;
const char *const Extensions[] = { "htm", "html", "gif", "jpg", "css" };

// Every file was last written on 2002/11/01 at noon, local time.
const QString NoneListed = QStringLiteral("2002/11/05");
const QString AllListed = QStringLiteral("2002/10/01");

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool makeFolderOfFiles(const std::string &folder, const timespec (&times)[2])
{
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
        return false;
    for (int i = 0; i < FilesPerFolder; ++i) {
        const std::string path = folder + "/page" + std::to_string(i) + "." + Extensions[i % 5];
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const bool written = ::write(fd, "<p>x</p>\n", 9) == 9 && ::futimens(fd, times) == 0;
        ::close(fd);
        if (!written)
            return false;
    }
    return true;
}

// The site, made on first use.
bool ensureSite()
{
    if (QFile::exists(Complete))
        return true;
    QDir(Site).removeRecursively();
    const QDateTime noon(QDate(2002, 11, 1), QTime(12, 0));
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = noon.toSecsSinceEpoch();
    times[0].tv_nsec = times[1].tv_nsec = 0;
    const std::string root = QFile::encodeName(Site).toStdString();
    if (::mkdir(root.c_str(), 0755) != 0)
        return false;
    int made = 0;
    for (int top = 0; top < 10; ++top) {
        const std::string upper = root + "/section" + std::to_string(top);
        if (!makeFolderOfFiles(upper, times))
            return false;
        ++made;
        for (int sub = 0; sub < 99; ++sub) {
            if (!makeFolderOfFiles(upper + "/folder" + std::to_string(sub), times))
                return false;
            ++made;
        }
    }
    if (made != Folders)
        return false;
    QFile done(Complete);
    return done.open(QIODevice::WriteOnly);
}

// find's time for the same question, and the number of paths it printed.
double timeFind(const QString &date, qsizetype *printed = nullptr)
{
    const QString findDate = QString(date).replace(QLatin1Char('/'), QLatin1Char('-'));
    const auto start = Clock::now();
    QProcess find;
    find.start(QStringLiteral("find"),
        { Site, QStringLiteral("-type"), QStringLiteral("f"), QStringLiteral("-newermt"),
            findDate });
    find.waitForFinished(-1);
    const QByteArray output = find.readAllStandardOutput();
    const double elapsed = millisecondsSince(start);
    if (printed)
        *printed = output.count('\n');
    return elapsed;
}

// A program folder whose settings hold two sentences.
struct Settings {
    QTemporaryDir dir;
    ProgramFolder folder { dir.path() };
    TextCodec codec = TextCodec::system();
    ini settings { folder, codec };
    Settings()
    {
        if (settings.iniwrite({ { SettingsKeys::Ext, QStringLiteral("htm"),
                                    QStringLiteral("を書き直しました。") },
                { SettingsKeys::Ext, QStringLiteral("gif"),
                    QStringLiteral("を差し替えました。") } })
            == 0)
            throw std::runtime_error("cannot write the settings file");
    }
    ChangedFileScan::SentenceLookup lookup() const
    {
        return [this](const QString &ext) { return settings.iniread(SettingsKeys::Ext, ext); };
    }
};

void report(benchmark::State &state, double scanTotal, double findTotal, double target)
{
    const double n = double(state.iterations());
    state.counters["scan_ms"] = scanTotal / n;
    state.counters["find_ms"] = findTotal / n;
    state.counters["ratio"] = scanTotal / findTotal;
    state.counters["target"] = target;
}

// The walk alone, with a date no file reaches.
void BM_scanNoneListed(benchmark::State &state)
{
    if (!ensureSite()) {
        state.SkipWithError("cannot make the site");
        return;
    }
    Settings settings;
    timeFind(NoneListed); // warm the cache
    double scanTotal = 0, findTotal = 0;
    for (auto _ : state) {
        findTotal += timeFind(NoneListed);
        const auto start = Clock::now();
        ChangedFileScan scan({ Site, NoneListed, QString(), QString() }, settings.lookup());
        scan.run();
        benchmark::DoNotOptimize(scan.takeLines());
        const double elapsed = millisecondsSince(start);
        scanTotal += elapsed;
        state.SetIterationTime(elapsed / 1000);
        if (scan.listedCount() != 0)
            state.SkipWithError("files were listed");
    }
    report(state, scanTotal, findTotal, 2);
}
BENCHMARK(BM_scanNoneListed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The walk listing every file, its lines put into a shown history box as the dialog does.
void BM_scanAllListed(benchmark::State &state)
{
    if (!ensureSite()) {
        state.SkipWithError("cannot make the site");
        return;
    }
    Settings settings;
    qsizetype printed = 0;
    timeFind(AllListed, &printed);
    if (printed != Files) {
        state.SkipWithError("find did not list every file");
        return;
    }
    double scanTotal = 0, findTotal = 0;
    for (auto _ : state) {
        findTotal += timeFind(AllListed);
        QPlainTextEdit box;
        box.setLineWrapMode(QPlainTextEdit::NoWrap);
        box.resize(473, 161);
        box.show();
        QCoreApplication::processEvents();

        const auto start = Clock::now();
        ChangedFileScan scan({ Site, AllListed, QString(), QString() }, settings.lookup());
        scan.run();
        QTextCursor cursor(box.document());
        cursor.movePosition(QTextCursor::End);
        cursor.beginEditBlock();
        cursor.insertText(scan.takeLines());
        cursor.endEditBlock();
        QCoreApplication::processEvents(); // the box is laid out and painted
        const double elapsed = millisecondsSince(start);
        scanTotal += elapsed;
        state.SetIterationTime(elapsed / 1000);
        if (scan.listedCount() != Files || box.document()->blockCount() != Files + 1)
            state.SkipWithError("not every file was listed");
    }
    report(state, scanTotal, findTotal, 3);
}
BENCHMARK(BM_scanAllListed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// "検索" of the update history dialog itself: the fields stored, the walk, the progress
// window when it takes long, and the lines in the dialog's own history box.
void BM_dialogScanAllListed(benchmark::State &state)
{
    if (!ensureSite()) {
        state.SkipWithError("cannot make the site");
        return;
    }
    QTemporaryDir dir;
    ProgramFolder folder(dir.path());
    ::Clock clock;
    const TextCodec codec = TextCodec::system();
    ini settings(folder, codec);
    MonthFiles monthFiles(folder);
    EntryStore entries(monthFiles);
    MonthSource months;
    SelectionState selection;
    QtDialogs dialogs;
    DesktopSystemActions system;
    NoRegistry registry;
    ErrorBoundary boundary(dialogs, system);
    AutoBackupRunner autoBackup(monthFiles, false);
    NoSecretStore secrets;
    AppServices services { folder, clock, codec, settings, monthFiles, entries, months, selection,
        dialogs, system, registry, boundary, autoBackup, secrets };
    frmhistory form(services, [] {});
    form.show();
    form.findChild<QLineEdit *>(QStringLiteral("txtfolder"))->setText(Site);
    form.findChild<QLineEdit *>(QStringLiteral("txtdate"))->setText(AllListed);
    auto *box = form.findChild<QPlainTextEdit *>(QStringLiteral("txthistory"));
    QAction *scan = form.findChild<QAction *>(QStringLiteral("mnuscan"));

    timeFind(AllListed);
    double scanTotal = 0, findTotal = 0;
    for (auto _ : state) {
        findTotal += timeFind(AllListed);
        box->clear();
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        scan->trigger();
        QCoreApplication::processEvents();
        const double elapsed = millisecondsSince(start);
        scanTotal += elapsed;
        state.SetIterationTime(elapsed / 1000);
        if (box->document()->blockCount() != Files + 1)
            state.SkipWithError("not every file was listed");
    }
    report(state, scanTotal, findTotal, 3);
}
BENCHMARK(BM_dialogScanAllListed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
