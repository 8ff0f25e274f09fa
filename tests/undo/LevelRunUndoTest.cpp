// Hiding or showing levels under a topic records one collapse or expansion per topic, and the first of
// them alone keeps the branch bends (of the whole tree) that undoing the operation puts back. The same
// operation with every record keeping the bends around its own parent is the reference: on random maps
// (wide, deep, with topics hanging from topics and lines, some branches already collapsed, every layout
// style), both must leave the map the same after the operation, after undo and after redo. The reference
// also moves every subtree at once and walks every subtree for its box, where the operation holds moves
// at the subtree's top and keeps boxes.
#include "model/LayoutRules.h"
#include "sheet/EditRecords.h"
#include "undo/TwinMapSupport.h"

#include <sstream>
#include <vector>

namespace {

// One: the level -1 picks; Below: the level under the topic.
enum class Operation { HideAll, ShowAll, HideOne, ShowOne, HideBelow, ShowBelow };

struct LevelCase {
    Shape shape;
    Operation operation;
    bool onCentralTopic; // else on a topic inside the tree, whose own level may change
    bool hiddenFirst;    // every level hidden (unrecorded) before the operation
};

// The straightforward form: each level changed on its own, each record keeping the bends around its
// parent.
void RunEachOnItsOwn(CTopic& topic, Operation operation, CUndoStep* step)
{
    switch (operation) {
    case Operation::HideAll: {
        int32_t deepest = topic.depth;
        topic.GetMaxVisibleDepth(deepest);
        for (int32_t level = deepest - 1; level >= -1; --level)
            topic.CollapseLevel(step, level, nullptr);
        break;
    }
    case Operation::ShowAll: {
        int32_t deepest = 0;
        topic.GetMaxDepth(deepest);
        int32_t shallowestCollapsed = deepest;
        topic.GetMinCollapsedDepth(shallowestCollapsed);
        for (int32_t level = shallowestCollapsed; level < deepest; ++level)
            topic.ExpandLevel(step, level, nullptr);
        break;
    }
    case Operation::HideOne: topic.CollapseLevel(step, -1, nullptr); break;
    case Operation::ShowOne: topic.ExpandLevel(step, -1, nullptr); break;
    case Operation::HideBelow: topic.CollapseLevel(step, topic.depth + 1, nullptr); break;
    case Operation::ShowBelow: topic.ExpandLevel(step, topic.depth + 1, nullptr); break;
    }
}

void RunAsOneOperation(CTopic& topic, Operation operation, CUndoStep* step)
{
    switch (operation) {
    case Operation::HideAll: topic.CollapseAll(step, nullptr); break;
    case Operation::ShowAll: topic.ExpandAll(step, nullptr); break;
    case Operation::HideOne: topic.CollapseLevel(step, -1); break;
    case Operation::ShowOne: topic.ExpandLevel(step, -1); break;
    case Operation::HideBelow: topic.CollapseLevel(step, topic.depth + 1); break;
    case Operation::ShowBelow: topic.ExpandLevel(step, topic.depth + 1); break;
    }
}

// The collapse and expansion records of the newest step, and how many branch bends they keep.
struct LevelRecords {
    int32_t records = 0;
    size_t bends = 0;
};

LevelRecords NewestLevelRecords(const CMapSheet& sheet)
{
    LevelRecords found;
    const auto* step = sheet.undoSteps.ItemAt<CUndoStep>(0);
    for (int32_t i = 0; step && i < step->GetSize(); ++i)
        if (const auto* record = dynamic_cast<const CollapseRecord*>(step->RecordAt(i))) {
            ++found.records;
            found.bends += record->bends.size();
        }
    return found;
}

class LevelRunUndo : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelRunUndo, MatchesEachRecordOnItsOwn)
{
    const LevelCase& c = GetParam();
    int32_t compared = 0;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TwinMap batched, reference;
        CTopic* batchedTopic = BuildMap(batched, seed, c.shape, c.onCentralTopic, c.hiddenFirst);
        CTopic* referenceTopic = BuildMap(reference, seed, c.shape, c.onCentralTopic, c.hiddenFirst);
        ASSERT_EQ(Everything(batched), Everything(reference));
        const std::string before = Everything(batched);
        const std::string stored = batched.MapState();

        ASSERT_EQ(batched.Record([&](CUndoStep* step) { RunAsOneOperation(*batchedTopic, c.operation, step); }), 1);
        ASSERT_EQ(reference.Record([&](CUndoStep* step) { RunEachOnItsOwn(*referenceTopic, c.operation, step); }), 1);
        EXPECT_EQ(batched.TopicsStillHeld(), 0);
        const std::string after = Everything(batched);
        ASSERT_TRUE(Same(after, Everything(reference)));
        EXPECT_EQ(RecordCodes(*batched.sheet.undoSteps.ItemAt<CUndoStep>(0)),
                  RecordCodes(*reference.sheet.undoSteps.ItemAt<CUndoStep>(0)));
        const LevelRecords kept = NewestLevelRecords(batched.sheet);
        if (kept.records == 0) {
            EXPECT_EQ(after, before); // nothing to hide or show changes nothing
            continue;
        }
        ++compared;
        // One tree's worth of bends, however many topics changed.
        EXPECT_LE(kept.bends, size_t(batched.sheet.topics.GetSize()));

        for (int32_t round = 0; round < 2; ++round) {
            ASSERT_EQ(batched.sheet.UndoRedo(1), 1);
            ASSERT_EQ(reference.sheet.UndoRedo(1), 1);
            EXPECT_TRUE(Same(Everything(batched), Everything(reference))) << "after undo " << round;
            EXPECT_TRUE(Same(batched.MapState(), stored)) << "after undo " << round;
            ASSERT_EQ(batched.sheet.UndoRedo(0), 1);
            ASSERT_EQ(reference.sheet.UndoRedo(0), 1);
            EXPECT_TRUE(Same(Everything(batched), Everything(reference))) << "after redo " << round;
            EXPECT_TRUE(Same(Everything(batched), after)) << "after redo " << round;
        }
        EXPECT_TRUE(batched.Consistent());
        batched.TearDown();
        reference.TearDown();
    }
    EXPECT_GT(compared, 0) << "no seed gave the operation anything to change";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LevelRunUndo,
    ::testing::Values(LevelCase{Shape::Wide, Operation::HideAll, true, false},
                      LevelCase{Shape::Wide, Operation::ShowAll, true, true},
                      LevelCase{Shape::Deep, Operation::HideAll, true, false},
                      LevelCase{Shape::Deep, Operation::ShowAll, true, true},
                      LevelCase{Shape::Hung, Operation::HideAll, true, false},
                      LevelCase{Shape::Hung, Operation::ShowAll, true, true},
                      LevelCase{Shape::Wide, Operation::HideAll, false, false},
                      LevelCase{Shape::Deep, Operation::ShowAll, false, true},
                      LevelCase{Shape::Hung, Operation::HideAll, false, false},
                      LevelCase{Shape::Hung, Operation::ShowAll, false, true},
                      LevelCase{Shape::Wide, Operation::ShowAll, false, false},
                      LevelCase{Shape::Wide, Operation::HideOne, true, false},
                      LevelCase{Shape::Deep, Operation::ShowOne, true, true},
                      LevelCase{Shape::Hung, Operation::HideOne, false, false},
                      LevelCase{Shape::Hung, Operation::ShowOne, false, true},
                      LevelCase{Shape::Related, Operation::HideAll, true, false},
                      LevelCase{Shape::Related, Operation::ShowAll, true, true},
                      LevelCase{Shape::Related, Operation::HideOne, false, false},
                      LevelCase{Shape::Related, Operation::ShowAll, false, true},
                      LevelCase{Shape::Wide, Operation::ShowBelow, false, true}));

// Within one run, level by level: every topic's kept box equals the walked box of its twin in a map
// changed by the straightforward steps, and every topic, once put in place, stands where its twin does.
class HeldLevelSteps : public ::testing::TestWithParam<LevelCase> {};

TEST_P(HeldLevelSteps, KeptBoxesMatchWalkedOnesAfterEveryLevel)
{
    const LevelCase& c = GetParam();
    int32_t stepsCompared = 0;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TwinMap held, reference;
        CTopic* heldTopic = BuildMap(held, seed, c.shape, c.onCentralTopic, c.hiddenFirst);
        CTopic* referenceTopic = BuildMap(reference, seed, c.shape, c.onCentralTopic, c.hiddenFirst);
        const bool hiding = c.operation == Operation::HideAll || c.operation == Operation::HideBelow;
        std::vector<int32_t> levels{heldTopic->depth + 1};
        if (c.operation == Operation::HideAll) {
            int32_t deepest = heldTopic->depth;
            heldTopic->GetMaxVisibleDepth(deepest);
            levels.clear();
            for (int32_t level = deepest - 1; level >= -1; --level)
                levels.push_back(level);
        } else if (c.operation == Operation::ShowAll) {
            int32_t deepest = 0;
            heldTopic->GetMaxDepth(deepest);
            int32_t first = deepest;
            heldTopic->GetMinCollapsedDepth(first);
            levels.clear();
            for (int32_t level = first; level < deepest; ++level)
                levels.push_back(level);
        }
        {
            layout::LevelRunBends run(*heldTopic);
            for (const int32_t level : levels) {
                SCOPED_TRACE("level " + std::to_string(level));
                if (hiding) {
                    heldTopic->CollapseLevel(nullptr, level, &run);
                    referenceTopic->CollapseLevel(nullptr, level, nullptr);
                } else {
                    heldTopic->ExpandLevel(nullptr, level, &run);
                    referenceTopic->ExpandLevel(nullptr, level, nullptr);
                }
                ++stepsCompared;
                for (int32_t i = 0; i < held.sheet.topics.GetSize(); ++i) {
                    auto* topic = held.sheet.topics.ItemAt<CTopic>(i);
                    const auto* twin = reference.sheet.topics.ItemAt<CTopic>(i);
                    run.Moves().PrepareStep(*topic);
                    ASSERT_EQ(topic->rect, twin->rect) << "topic " << i;
                    ASSERT_EQ(run.Moves().Extent(*topic), twin->GetExtent()) << "topic " << i;
                }
                EXPECT_GT(held.TopicsStillHeld(), 0) << "the run keeps entries on its topics";
            }
        }
        EXPECT_EQ(held.TopicsStillHeld(), 0) << "the run cleared its entries as it ended";
        EXPECT_TRUE(Same(Everything(held), Everything(reference)));
        held.TearDown();
        reference.TearDown();
    }
    EXPECT_GT(stepsCompared, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HeldLevelSteps,
                         ::testing::Values(LevelCase{Shape::Wide, Operation::HideAll, true, false},
                                           LevelCase{Shape::Deep, Operation::HideAll, true, false},
                                           LevelCase{Shape::Deep, Operation::ShowAll, true, true},
                                           LevelCase{Shape::Hung, Operation::ShowAll, false, true},
                                           LevelCase{Shape::Related, Operation::HideAll, false, false},
                                           LevelCase{Shape::Related, Operation::ShowAll, true, true},
                                           LevelCase{Shape::Deep, Operation::HideBelow, true, false},
                                           LevelCase{Shape::Related, Operation::HideBelow, false, false},
                                           LevelCase{Shape::Wide, Operation::ShowBelow, false, true}));

} // namespace
