// Files shaped so that a careless reader spends time out of all proportion to their size: a deep chain of
// topics in either order, topics that all claim one list index, unused bytes after the document. Each is
// read whole, and the work it takes is counted rather than timed.
#include "model/ProgramState.h"
#include "model/ReadForest.h"
#include "model/Topic.h"
#include "support/HostileDocuments.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

using hostile::TopicFields;

class ReadingCost : public ::testing::Test {
protected:
    void SetUp() override { Program().Reset(); }
    void TearDown() override { Program().Reset(); }

    static constexpr int32_t kDeep = 20000;
};

// The rule the reader applies to each topic in list order, computed by walking up from the parent: a
// link to a topic that was never read, to the topic itself or to one of its descendants is refused.
// Gives each topic's parent index, -1 for a central topic; damaged is set when a link was refused.
std::vector<int32_t> ParentsByWalking(const std::vector<int32_t>& storedParents, bool& damaged)
{
    const auto count = int32_t(storedParents.size());
    std::vector<int32_t> parents(storedParents.size(), -1);
    damaged = false;
    for (int32_t topic = 0; topic < count; ++topic) {
        const int32_t up = storedParents[size_t(topic)];
        if (up < 0)
            continue;
        bool refused = up >= count;
        for (int32_t walk = up; !refused && walk >= 0; walk = parents[size_t(walk)])
            refused = walk == topic;
        if (refused)
            damaged = true;
        else
            parents[size_t(topic)] = up;
    }
    return parents;
}

} // namespace

TEST_F(ReadingCost, RefusedParentLinksAreThoseAWalkUpTheTreeRefuses)
{
    std::mt19937 random(19);
    for (int32_t trial = 0; trial < 40; ++trial) {
        const int32_t count = 2 + int32_t(random() % 120);
        std::vector<int32_t> stored(static_cast<size_t>(count));
        QByteArray records;
        for (int32_t i = 0; i < count; ++i) {
            TopicFields topic;
            topic.own = i;
            // Mostly earlier topics, often later ones (loops), now and then none or one never read.
            const uint32_t pick = random() % 10;
            topic.parent = pick == 0 ? -1 : pick == 1 ? count + 3 : int32_t(random() % uint32_t(count));
            topic.position = i;
            stored[size_t(i)] = topic.parent;
            records += hostile::TopicRecord(topic);
        }
        bool damaged = false;
        const std::vector<int32_t> expected = ParentsByWalking(stored, damaged);

        OpenedDocument opened(hostile::Document(records));
        ASSERT_EQ(opened.result, damaged ? CMapSheet::kLoadDamaged : 0) << "trial " << trial;
        ASSERT_EQ(opened.sheet.topics.GetSize(), count);
        for (int32_t i = 0; i < count; ++i) {
            const CTopic* parent = opened.sheet.topics.ItemAt<CTopic>(i)->parent;
            const int32_t index = parent ? opened.sheet.topics.Find(parent) : -1;
            ASSERT_EQ(index, expected[size_t(i)]) << "trial " << trial << " topic " << i;
        }
    }
}

TEST_F(ReadingCost, ADeepChainReadsWholeInEitherOrder)
{
    for (bool rootLast : {false, true}) {
        OpenedDocument opened(hostile::Chain(kDeep, rootLast));
        ASSERT_EQ(opened.result, 0) << rootLast;
        ASSERT_EQ(opened.sheet.topLevel.GetSize(), 1) << rootLast;
        int32_t levels = 0;
        for (const CTopic* topic = opened.sheet.topLevel.ItemAt<CTopic>(0); !topic->children.IsEmpty();
             topic = topic->ChildAt(0))
            ++levels;
        EXPECT_EQ(levels, kDeep - 1) << rootLast;
    }
}

TEST_F(ReadingCost, FindingRootsAlongAChainTakesStepsInProportionToItsLength)
{
    // Topics linked as a reader links a chain stored root first: each under the one before it, asking
    // first for the root of its new parent.
    std::vector<std::unique_ptr<CTopic>> chain;
    ReadForest forest;
    for (int32_t i = 0; i < kDeep; ++i) {
        chain.push_back(std::make_unique<CTopic>(nullptr, nullptr));
        if (i == 0)
            continue;
        CTopic* up = chain[size_t(i) - 1].get();
        ASSERT_EQ(forest.RootOf(up), chain[0].get());
        chain.back()->parent = up;
    }
    EXPECT_LE(forest.Steps(), 2 * kDeep);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->parent = nullptr;
}

TEST_F(ReadingCost, TopicsClaimingOneListIndexAreEachPlacedWithoutRebuildingTheList)
{
    OpenedDocument opened(hostile::SameOwnIndex(kDeep));
    ASSERT_EQ(opened.result, 0);
    EXPECT_EQ(opened.sheet.topics.GetSize(), kDeep);
    EXPECT_EQ(opened.sheet.topLevel.GetSize(), kDeep);
    // Each topic looks for itself in the list before taking its place; a list that forgets where its
    // entries stand on every placement visits every entry every time.
    EXPECT_LE(opened.sheet.topics.IndexingWork(), 8 * int64_t(kDeep));
}

TEST_F(ReadingCost, BytesAfterTheDocumentLeaveItsMapAsItIs)
{
    QByteArray records;
    for (int32_t i = 0; i < 3; ++i) {
        TopicFields topic;
        topic.own = i;
        topic.parent = i - 1;
        topic.depth = uint16_t(i);
        records += hostile::TopicRecord(topic);
    }
    const QByteArray document = hostile::Document(records);
    OpenedDocument opened(document + QByteArray(4 << 20, '\x7f'));
    ASSERT_EQ(opened.result, 0);
    EXPECT_EQ(opened.sheet.topics.GetSize(), 3);
    EXPECT_EQ(opened.Saved(), OpenedDocument(document).Saved());
}
