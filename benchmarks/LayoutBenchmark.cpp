// Full layout of generated maps: every topic with children places them for the style, children before
// their parents, as when a style is applied to a whole map. Reports the time per topic.
#include "model/ProgramState.h"
#include "model/Topic.h"
#include "sheet/MapSheet.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

// A map of the given size: a central topic with eight main branches, every other topic with up to five
// children, sizes between 40 by 20 and 160 by 60, all of it piled at one point before the layout.
class GeneratedMap {
public:
    GeneratedMap(int32_t topicCount, uint8_t style)
    {
        std::mt19937 random(12345);
        std::uniform_int_distribution<int32_t> width(40, 160), height(20, 60), fanOut(0, 5);
        const auto make = [&](CTopic* parent) {
            auto* topic = new CTopic(nullptr, &sheet);
            const int32_t w = width(random), h = height(random);
            topic->SetRectAndTracker(5000, 5000, 5000 + w, 5000 + h);
            topic->childStyle = style == LAYOUT_RADIAL && parent ? uint8_t(LAYOUT_RIGHT) : style;
            sheet.topics.Add(topic);
            if (parent) {
                topic->parent = parent;
                topic->depth = uint16_t(parent->depth + 1);
                parent->children.Add(topic);
            } else {
                sheet.topLevel.Add(topic);
            }
            return topic;
        };
        root = make(nullptr);
        std::vector<CTopic*> open{root};
        int32_t made = 1;
        for (size_t next = 0; made < topicCount; ++next) {
            CTopic* parent = open[next % open.size()];
            const int32_t count = parent == root ? 8 : fanOut(random);
            for (int32_t i = 0; i < count && made < topicCount; ++i, ++made)
                open.push_back(make(parent));
        }
        // Topics in pre-order; laid out in reverse, children come before their parents.
        Collect(root);
    }

    void LayOut()
    {
        for (auto it = preOrder.rbegin(); it != preOrder.rend(); ++it)
            if (!(*it)->children.IsEmpty())
                (*it)->ApplyLayoutStyle((*it)->childStyle);
    }

    CMapSheet sheet;
    CTopic* root = nullptr;

private:
    void Collect(CTopic* topic)
    {
        preOrder.push_back(topic);
        for (void* entry : topic->children)
            Collect(static_cast<CTopic*>(entry));
    }
    std::vector<CTopic*> preOrder;
};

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
