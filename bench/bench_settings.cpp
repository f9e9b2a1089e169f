// The update history dialog's extension table (the "*" list, then one read per extension) over a
// 5 MB larkpage.ini, in UTF-8 and in code page 932 as the Windows edition wrote it, with a
// byte the code page has no character for. The target: well under a second; the file is parsed
// once, not once per key. A second case changes the file before each table, so every table
// parses it afresh.
//
// Run: bench/bench_settings

#include "app/ini.h"
#include "pages/HistorySettings.h"
#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int Extensions = 60;
constexpr qsizetype FileBytes = 5 << 20;

// A settings file of about FileBytes: the extension list and sentences, then a section of
// filler entries a user's other tools might have left.
QByteArray largeSettings(TextEncoding encoding)
{
    QString ext = QStringLiteral("[ext]\r\n*=");
    QString lines;
    for (int i = 0; i < Extensions; ++i) {
        const QString name = QStringLiteral("e%1").arg(i);
        ext += name + u',';
        lines += name + QStringLiteral("=を更新しました（%1）\r\n").arg(i);
    }
    QByteArray bytes = TextCodec::encode(ext + QStringLiteral("\r\n") + lines, encoding);
    if (encoding == TextEncoding::Cp932)
        bytes += "odd=\x80\r\n";
    bytes += "[filler]\r\n";
    const QByteArray filler
        = TextCodec::encode(QStringLiteral("日記の設定とは関係のない行"), encoding);
    for (int i = 0; bytes.size() < FileBytes; ++i)
        bytes += "key" + QByteArray::number(i) + "=" + filler + "\r\n";
    return bytes;
}

void extensionTable(benchmark::State &state, TextEncoding encoding, bool changedEachTime)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    const TextCodec codec = TextCodec::system();
    const ini settings(folder, codec);
    QByteArray bytes = largeSettings(encoding);
    QFile file(settings.filePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    file.close();
    int round = 0;
    for (auto _ : state) {
        if (changedEachTime) {
            state.PauseTiming();
            bytes[bytes.size() - 3] = char('0' + round++ % 10);
            QFile again(settings.filePath());
            if (!again.open(QIODevice::WriteOnly) || again.write(bytes) != bytes.size())
                state.SkipWithError("cannot write the settings file");
            again.close();
            state.ResumeTiming();
        }
        const QList<ExtensionRow> table = HistorySettings(settings).extensionTable();
        if (table.size() != Extensions)
            state.SkipWithError("the table is not complete");
        benchmark::DoNotOptimize(table.constData());
    }
}

void BM_extensionTable_utf8(benchmark::State &state)
{
    extensionTable(state, TextEncoding::Utf8, state.range(0) != 0);
}
void BM_extensionTable_cp932(benchmark::State &state)
{
    extensionTable(state, TextEncoding::Cp932, state.range(0) != 0);
}

} // namespace

// Argument 1: the file changes before each table; 0: the same file read again.
BENCHMARK(BM_extensionTable_utf8)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_extensionTable_cp932)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
