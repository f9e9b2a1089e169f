// crlf2br on diary text of 1 MB and 10 MB. The targets: linear (ten times the text takes at most
// twelve times as long) and at least 100 MB of text a second.
//
// Run: bench/bench_crlf2br

#include "DiaryText.h"

#include "pages/PageMerge.h"

#include <benchmark/benchmark.h>

namespace {

void BM_crlf2br(benchmark::State &state)
{
    const QString text = diaryText(state.range(0));
    for (auto _ : state) {
        QString converted = crlf2br(text);
        benchmark::DoNotOptimize(converted.constData());
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}

} // namespace

BENCHMARK(BM_crlf2br)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
