// A layout style applied to a selection holds the subtree moves of its passes at their tops and keeps the
// subtrees' boxes. The same restyle moving every subtree at once and walking every subtree for its box is
// the reference: on twin random maps (wide, deep, with topics hanging from topics and lines, with relation
// lines, some branches collapsed), in every style, for the central topic alone, several topics at
// different depths and the whole tree, both must leave every topic, line and record the same, and so must
// undoing and redoing them.
#include "sheet/LayoutRecords.h"
#include "support/PlacedLine.h"
#include "undo/TwinMapSupport.h"

#include <vector>

namespace {

enum class Selection { CentralTopic, SeveralDepths, WholeTree };

struct RestyleCase {
    Shape shape;
    Selection selection;
};

// Selects the case's topics; the same seed picks the same ones in both maps of a pair.
void SelectForRestyle(TwinMap& map, CTopic& central, Selection selection, uint32_t seed)
{
    map.SelectOnly(&central);
    if (selection == Selection::CentralTopic)
        return;
    map.sheet.ClearSelection();
    std::mt19937 random(seed);
    for (void* entry : map.sheet.topics) {
        auto* topic = static_cast<CTopic*>(entry);
        const bool taken = selection == Selection::WholeTree ||
                           (!topic->children.IsEmpty() && random() % 3 == 0) || topic == &central;
        if (taken) {
            topic->Select(1, 0, 0);
            map.sheet.selection.Add(topic);
        }
    }
}

// What the records and the stored topics leave out: the tracked rectangles and each line's placement.
::testing::AssertionResult SamePlacements(const TwinMap& held, const TwinMap& reference)
{
    for (int32_t i = 0; i < held.sheet.topics.GetSize(); ++i) {
        const auto* topic = held.sheet.topics.ItemAt<CTopic>(i);
        const auto* twin = reference.sheet.topics.ItemAt<CTopic>(i);
        if (topic->newRect != twin->newRect || topic->baseRect != twin->baseRect)
            return ::testing::AssertionFailure() << "topic " << i << " tracks another rectangle";
        if (!(CapturePlacement(topic->branchLine) == CapturePlacement(twin->branchLine)))
            return ::testing::AssertionFailure() << "the line of topic " << i << " is placed otherwise";
    }
    return ::testing::AssertionSuccess();
}

class HeldRestyleUndo : public ::testing::TestWithParam<RestyleCase> {};

TEST_P(HeldRestyleUndo, MatchesEveryPassMovingAtOnce)
{
    const RestyleCase& c = GetParam();
    int32_t changed = 0;
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        for (const uint8_t style : kStyles) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", style " + std::to_string(style));
            TwinMap held, reference;
            CTopic* heldCentral = BuildMap(held, seed, c.shape, true, false);
            CTopic* referenceCentral = BuildMap(reference, seed, c.shape, true, false);
            SelectForRestyle(held, *heldCentral, c.selection, seed);
            SelectForRestyle(reference, *referenceCentral, c.selection, seed);
            ASSERT_EQ(Everything(held), Everything(reference));
            const std::string stored = held.MapState();

            ASSERT_EQ(held.Record([&](CUndoStep* step) { held.sheet.RestyleSelectedTopics(style, step); }), 1);
            ASSERT_EQ(reference.Record([&](CUndoStep* step) {
                reference.sheet.RestyleSelectedTopics(style, step, nullptr);
            }), 1);
            EXPECT_EQ(held.TopicsStillHeld(), 0);
            const std::string after = Everything(held);
            ASSERT_TRUE(Same(after, Everything(reference)));
            ASSERT_TRUE(SamePlacements(held, reference));
            EXPECT_EQ(RecordCodes(*held.sheet.undoSteps.ItemAt<CUndoStep>(0)),
                      RecordCodes(*reference.sheet.undoSteps.ItemAt<CUndoStep>(0)));
            changed += held.MapState() != stored ? 1 : 0;

            for (int32_t round = 0; round < 2; ++round) {
                ASSERT_EQ(held.sheet.UndoRedo(1), 1);
                ASSERT_EQ(reference.sheet.UndoRedo(1), 1);
                EXPECT_TRUE(Same(Everything(held), Everything(reference))) << "after undo " << round;
                EXPECT_TRUE(SamePlacements(held, reference)) << "after undo " << round;
                ASSERT_EQ(held.sheet.UndoRedo(0), 1);
                ASSERT_EQ(reference.sheet.UndoRedo(0), 1);
                EXPECT_TRUE(Same(Everything(held), Everything(reference))) << "after redo " << round;
                EXPECT_TRUE(SamePlacements(held, reference)) << "after redo " << round;
            }
            EXPECT_TRUE(held.Consistent());
            held.TearDown();
            reference.TearDown();
        }
    }
    EXPECT_GT(changed, 0) << "no restyle changed the map";
}

INSTANTIATE_TEST_SUITE_P(Shapes, HeldRestyleUndo,
                         ::testing::Values(RestyleCase{Shape::Wide, Selection::CentralTopic},
                                           RestyleCase{Shape::Wide, Selection::SeveralDepths},
                                           RestyleCase{Shape::Wide, Selection::WholeTree},
                                           RestyleCase{Shape::Deep, Selection::CentralTopic},
                                           RestyleCase{Shape::Deep, Selection::SeveralDepths},
                                           RestyleCase{Shape::Deep, Selection::WholeTree},
                                           RestyleCase{Shape::Hung, Selection::SeveralDepths},
                                           RestyleCase{Shape::Hung, Selection::WholeTree},
                                           RestyleCase{Shape::Related, Selection::CentralTopic},
                                           RestyleCase{Shape::Related, Selection::SeveralDepths},
                                           RestyleCase{Shape::Related, Selection::WholeTree}));

} // namespace
