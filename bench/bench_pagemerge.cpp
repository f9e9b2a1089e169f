// The page merge on 1 MB and 10 MB of diary text, files included: once with the text in the
// blocks (twenty entries after the marker line, as the diary page has them) and once with the
// text in the template (a history page grown over the years). The target: linear, ten times the
// text taking at most twelve times as long.
//
// Run: bench/bench_pagemerge

#include "DiaryText.h"

#include "pages/PageMerge.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString Head = QStringLiteral("<HTML>\r\n<HEAD><TITLE>日記</TITLE></HEAD>\r\n<BODY>\r\n");
const QString Marker = QStringLiteral("<!--ここに追加-->\r\n");
const QString Tail = QStringLiteral("</BODY>\r\n</HTML>\r\n");

void run(benchmark::State &state, const QString &templateText, const QList<PageBlock> &blocks,
    qsizetype textBytes)
{
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("html.txt"));
    const QString outputPath = dir.filePath(QStringLiteral("page.htm"));
    if (!writeFileAtomically(templatePath, templateText.toUtf8()).ok()) {
        state.SkipWithError("cannot write the template");
        return;
    }
    const TextCodec codec = TextCodec::system();
    for (auto _ : state)
        mergePage(outputPath, templatePath, blocks, codec);
    state.SetBytesProcessed(state.iterations() * textBytes);
}

// Twenty entries sharing the text, each converted by crlf2br as the collector does.
void BM_mergeBlocks(benchmark::State &state)
{
    const qsizetype bytes = state.range(0);
    QList<PageBlock> blocks;
    for (int i = 0; i < 20; ++i)
        blocks.append({ QStringLiteral("2002/11/%1").arg(20 - i, 2, 10, QChar(u'0')),
            crlf2br(diaryText(bytes / 20, 1000 + i)) });
    run(state, Head + Marker + Tail, blocks, bytes);
}

// A long template: the text above and below the marker, one block inserted.
void BM_mergeTemplate(benchmark::State &state)
{
    const qsizetype bytes = state.range(0);
    const QString templateText
        = Head + Marker + crlf2br(diaryText(bytes)) + QStringLiteral("\r\n") + Tail;
    run(state, templateText, { { QStringLiteral("2002/11/05"), crlf2br(diaryText(4096)) } }, bytes);
}

} // namespace

BENCHMARK(BM_mergeBlocks)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_mergeTemplate)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
