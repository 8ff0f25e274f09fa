// Full layout of generated maps: every topic with children places them for the style, children before
// their parents, as when a style is applied to a whole map. Reports the time per topic.
#include "GeneratedMap.h"
#include "model/ProgramState.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void FullLayout(benchmark::State& state)
{
    const auto topicCount = int32_t(state.range(0));
    const auto style = uint8_t(state.range(1));
    Program().Reset();
    GeneratedMap map(topicCount, style);
    for (auto _ : state) {
        map.LayOut();
        benchmark::DoNotOptimize(map.root->rect);
    }
    state.counters["per_topic"] =
        benchmark::Counter(double(topicCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int64_t style = LAYOUT_RADIAL; style <= LAYOUT_UP; ++style)
        for (int64_t count : {1000, 10000, 100000})
            b->Args({count, style});
    b->ArgNames({"topics", "style"});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(FullLayout)->Apply(Sizes);

BENCHMARK_MAIN();
