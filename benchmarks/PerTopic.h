#pragma once
// What the timing programs of whole maps share: the sizes they run at and the time per topic they report.
#include <benchmark/benchmark.h>

#include <cstdint>

inline void ReportPerTopic(benchmark::State& state, int32_t topicCount)
{
    state.counters["per_topic"] =
        benchmark::Counter(double(topicCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Maps of 1,000, 10,000 and 100,000 topics, timed in milliseconds.
inline void MapSizes(benchmark::internal::Benchmark* b)
{
    for (int64_t count : {1000, 10000, 100000})
        b->Arg(count);
    b->ArgNames({"topics"});
    b->Unit(benchmark::kMillisecond);
}
