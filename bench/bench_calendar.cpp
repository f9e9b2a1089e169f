// The month data component's fill of a month's 37 cells, tooltips with the era year and the
// seasonal days included. "seen year" fills a month of a year filled before, as every grid fill
// after the first of a year does; "new year" fills a month of a year never seen in the run, which
// works out the year's solar terms and 雑節 (35 crossings of the sun's longitude) first.
//
// Run: bench/bench_calendar

#include "monthsource/MonthSource.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MonthFill_SeenYear(benchmark::State &state)
{
    MonthSource source;
    MonthData data;
    source.GetMonth(2026, 12, data);
    for (auto _ : state) {
        source.GetMonth(2026, 12, data);
        benchmark::DoNotOptimize(data.tooltips);
    }
}
BENCHMARK(BM_MonthFill_SeenYear)->Unit(benchmark::kMicrosecond);

void BM_MonthFill_NewYear(benchmark::State &state)
{
    MonthSource source;
    MonthData data;
    static int year = 1000; // every iteration, and every run of the benchmark, a new year
    for (auto _ : state) {
        source.GetMonth(qint16(year++), 12, data);
        benchmark::DoNotOptimize(data.tooltips);
    }
}
BENCHMARK(BM_MonthFill_NewYear)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

BENCHMARK_MAIN();
