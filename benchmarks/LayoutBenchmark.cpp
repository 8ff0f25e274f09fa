// Full layout of generated maps: every topic with children places them for the style, children before
// their parents, as when a style is applied to a whole map. Reports the time per topic. Also what an
// edit's record keeps of the topics a change of extent may move: the whole tree of the changed topic.
#include "GeneratedMap.h"
#include "model/LayoutRules.h"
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

// The same over a map laid out once before the timing, as when a style is applied again: no child
// changes side, so no subtree is mirrored. The first layout, outside the timing, is that of FullLayout.
void FullLayoutOverItself(benchmark::State& state)
{
    const auto topicCount = int32_t(state.range(0));
    const auto style = uint8_t(state.range(1));
    Program().Reset();
    GeneratedMap map(topicCount, style);
    map.LayOut();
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

// The bends a record of a change at the deepest topic keeps; reports how many.
void BendsKeptForAChange(benchmark::State& state)
{
    Program().Reset();
    GeneratedMap map(int32_t(state.range(0)), LAYOUT_RIGHT);
    map.LayOut();
    const auto* deepest = map.sheet.topics.ItemAt<CTopic>(map.sheet.topics.GetUpperBound());
    size_t kept = 0;
    for (auto _ : state) {
        const BranchBends bends = layout::BranchBendsAround(deepest);
        kept = bends.size();
        benchmark::DoNotOptimize(bends.data());
    }
    state.counters["bends"] = double(kept);
}

} // namespace

BENCHMARK(FullLayout)->Apply(Sizes);
BENCHMARK(FullLayoutOverItself)->Apply(Sizes);
BENCHMARK(BendsKeptForAChange)->ArgName("topics")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
