// Converting 20 years (240 months) of Jet 3 month files, every day with an entry of a few
// hundred Japanese characters, as start-up does it; and, for comparison, mdb-export (Debian's
// mdbtools) reading the same rows of the same files. The ratio of the two is what conversion
// costs beyond reading.
#include "JetFixture.h"
#include "jet/JetConversion.h"
#include "jet/JetReader.h"
#include "platform/ProgramFolder.h"
#include "storage/MonthFiles.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using Version = JetFixture::Version;

constexpr int FirstYear = 2000;
constexpr int Years = 20;

// The month files' bytes, made once.
const QList<std::pair<QString, QByteArray>> &jetMonths()
{
    static const QList<std::pair<QString, QByteArray>> months = [] {
        QList<std::pair<QString, QByteArray>> all;
        for (int year = FirstYear; year < FirstYear + Years; ++year) {
            for (int month = 1; month <= 12; ++month) {
                QList<QString> texts;
                for (int day = 1; day <= QDate(year, month, 1).daysInMonth(); ++day)
                    texts.append(QStringLiteral(
                        "%1年%2月%3日。朝から雨、午後は晴れ。ﾈｺと散歩して、夕方は本を読んだ。")
                                     .arg(year)
                                     .arg(month)
                                     .arg(day)
                                     .repeated(6));
                all.append(
                    { QStringLiteral("%1%2.mdb").arg(year).arg(month, 2, 10, QLatin1Char('0')),
                        JetFixture::monthFile(Version::Jet3,
                            JetFixture::rowsOf(Version::Jet3, year, month, texts)) });
            }
        }
        return all;
    }();
    return months;
}

void writeMonths(const QString &nikki)
{
    QDir().mkpath(nikki);
    for (const auto &[name, bytes] : jetMonths()) {
        QFile file(QDir(nikki).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
}

void BM_ConvertTwentyYears(benchmark::State &state)
{
    const JetReader reader { QStringLiteral(LARKPAGE_JETREAD) };
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const ProgramFolder folder(dir.path());
        const MonthFiles files(folder);
        writeMonths(files.dataFolder());
        state.ResumeTiming();

        const JetConversion conversion(files, reader);
        QList<JetConversion::Failed> failed = conversion.convertAll(conversion.pending());
        if (!failed.isEmpty())
            state.SkipWithError(qPrintable(failed.first().failure.reason));
        benchmark::DoNotOptimize(failed);
    }
    state.counters["months"] = double(jetMonths().size());
}

void BM_MdbExportTwentyYears(benchmark::State &state)
{
    const QString exporter = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
    if (exporter.isEmpty()) {
        state.SkipWithError("mdb-export (Debian: mdbtools) is not installed");
        return;
    }
    QTemporaryDir dir;
    writeMonths(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MDB_JET3_CHARSET"), QStringLiteral("CP932"));
    for (auto _ : state) {
        qint64 bytes = 0;
        for (const auto &month : jetMonths()) {
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(
                exporter, { QDir(dir.path()).filePath(month.first), QStringLiteral("nikki") });
            process.waitForFinished(-1);
            bytes += process.readAllStandardOutput().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["months"] = double(jetMonths().size());
}

} // namespace

BENCHMARK(BM_ConvertTwentyYears)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MdbExportTwentyYears)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
