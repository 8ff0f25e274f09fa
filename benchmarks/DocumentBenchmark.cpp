// Saving and opening generated documents: a laid-out map written whole into memory, and the same bytes
// read into a fresh sheet. Reports the time per topic.
#include "GeneratedDocument.h"
#include "PerTopic.h"
#include "model/ProgramState.h"
#include "support/HostileDocuments.h"
#include "support/SeedDocuments.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void SaveDocument(benchmark::State& state)
{
    const auto topicCount = int32_t(state.range(0));
    Program().Reset();
    DocumentMap document(topicCount);
    for (auto _ : state)
        benchmark::DoNotOptimize(document.Saved().size());
    ReportPerTopic(state, topicCount);
}

void OpenDocument(benchmark::State& state)
{
    const auto topicCount = int32_t(state.range(0));
    Program().Reset();
    const QByteArray bytes = DocumentMap(topicCount).Saved();
    for (auto _ : state) {
        OpenedDocument opened(bytes);
        if (opened.result != 0)
            state.SkipWithError("the generated document did not open");
    }
    state.counters["bytes"] = double(bytes.size());
    ReportPerTopic(state, topicCount);
}

// The read alone: the opened document is torn down outside the timing.
void ReadDocument(benchmark::State& state)
{
    const auto topicCount = int32_t(state.range(0));
    Program().Reset();
    const QByteArray bytes = DocumentMap(topicCount).Saved();
    for (auto _ : state) {
        auto opened = std::make_unique<OpenedDocument>(bytes);
        if (opened->result != 0)
            state.SkipWithError("the generated document did not open");
        state.PauseTiming();
        opened.reset();
        state.ResumeTiming();
    }
    ReportPerTopic(state, topicCount);
}

// Closing an opened document: its sheet torn down, the read outside the timing.
void CloseDocument(benchmark::State& state)
{
    const auto topicCount = int32_t(state.range(0));
    Program().Reset();
    const QByteArray bytes = DocumentMap(topicCount).Saved();
    for (auto _ : state) {
        state.PauseTiming();
        auto opened = std::make_unique<OpenedDocument>(bytes);
        if (opened->result != 0)
            state.SkipWithError("the generated document did not open");
        state.ResumeTiming();
        opened->sheet.DeleteContents();
    }
    ReportPerTopic(state, topicCount);
}

// Reading files shaped to cost a careless reader out of proportion: a chain of topics stored from its
// root down and from its deepest topic up, topics that all claim one list index, and a document followed
// by ten megabytes it does not use. The read and its teardown.
enum HostileShape : int64_t { CHAIN_ROOT_FIRST, CHAIN_ROOT_LAST, SAME_OWN_INDEX, TRAILING_BYTES };

void ReadHostileDocument(benchmark::State& state)
{
    const auto topicCount = int32_t(state.range(0));
    Program().Reset();
    QByteArray bytes;
    switch (state.range(1)) {
    case CHAIN_ROOT_FIRST:
        bytes = hostile::Chain(topicCount, false);
        break;
    case CHAIN_ROOT_LAST:
        bytes = hostile::Chain(topicCount, true);
        break;
    case SAME_OWN_INDEX:
        bytes = hostile::SameOwnIndex(topicCount);
        break;
    default:
        bytes = DocumentMap(topicCount).Saved() + QByteArray(10 << 20, '\x7f');
        break;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenedDocument(bytes).result);
    ReportPerTopic(state, topicCount);
}

void HostileSizes(benchmark::internal::Benchmark* b)
{
    for (int64_t shape : {CHAIN_ROOT_FIRST, CHAIN_ROOT_LAST, SAME_OWN_INDEX, TRAILING_BYTES})
        for (int64_t count : {1000, 10000, 30000})
            b->Args({count, shape});
    b->ArgNames({"topics", "shape"});
    b->Unit(benchmark::kMillisecond);
}

// A million topics, read once and closed once: the reader's time and memory stay in proportion far past
// the sizes of the other cases. Named apart so that filters for those cases do not take minutes; run one
// alone to see its peak memory.
void ReadMillionTopics(benchmark::State& state)
{
    ReadDocument(state);
}

void CloseMillionTopics(benchmark::State& state)
{
    CloseDocument(state);
}

void MillionTopics(benchmark::internal::Benchmark* b)
{
    b->Arg(1000000);
    b->ArgNames({"topics"});
    b->Iterations(1);
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(SaveDocument)->Apply(MapSizes);
BENCHMARK(OpenDocument)->Apply(MapSizes);
BENCHMARK(ReadDocument)->Apply(MapSizes);
BENCHMARK(CloseDocument)->Apply(MapSizes);
BENCHMARK(ReadHostileDocument)->Apply(HostileSizes);
BENCHMARK(ReadMillionTopics)->Apply(MillionTopics);
BENCHMARK(CloseMillionTopics)->Apply(MillionTopics);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
