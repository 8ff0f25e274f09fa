// A step that cannot be replayed against the map: the history goes, the map stays whole, nothing leaks.
#include "sheet/EditRecords.h"
#include "sheet/SheetRecords.h"
#include "undo/UndoTestSupport.h"

#include <functional>

namespace {

struct Damage {
    const char* name;
    // Spoils the newest undo step, whose records are [selection, detach of a, detach of b].
    std::function<void(CUndoStep&)> spoil;
};

const Damage kDamages[] = {
    {"topic index past the list", [](CUndoStep& step) { static_cast<DetachToRootRecord*>(step.RecordAt(1))->topicIndex = 999; }},
    {"negative parent index", [](CUndoStep& step) { static_cast<DetachToRootRecord*>(step.RecordAt(1))->parentIndex = -7; }},
    {"record of another kind", [](CUndoStep& step) {
         delete step.RecordAt(1);
         step.SetAt(1, new CanvasRecord(1, 1, 0, 0));
         step.RecordAt(1)->code = UNDO_DETACH_TO_ROOT;
     }},
    {"missing record", [](CUndoStep& step) {
         delete step.RecordAt(1);
         step.SetAt(1, nullptr);
     }},
};

// Test names and messages show the damage by its name.
void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

} // namespace

class DamagedHistory : public UndoFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedHistory, IsDroppedWithoutLosingTheMap)
{
    CTopic* central = NewMap();
    CTopic* a = central->AddChildWithText("a", nullptr);
    CTopic* b = central->AddChildWithText("b", nullptr);
    const int before = CountedTopic::alive;
    // Older history holding topics on both sides: a deleted topic on the undo stack and, after one
    // more step and its undo, a created topic on the redo stack.
    auto* deleted = FreeTopic<CountedTopic>({100, 100, 200, 140}, "deleted");
    SelectOnly(deleted);
    ASSERT_EQ(sheet.DeleteSelection(0, nullptr), 1);
    sheet.ClearSelection();
    a->Select(1, 0, 0);
    sheet.selection.Add(a);
    b->Select(1, 0, 0);
    sheet.selection.Add(b);
    sheet.DetachSelection(0);
    ASSERT_EQ(sheet.undoSteps.GetSize(), 2);
    auto* spoiled = sheet.undoSteps.ItemAt<CUndoStep>(0);
    ASSERT_EQ(spoiled->GetSize(), 3);
    GetParam().spoil(*spoiled);
    auto* created = FreeTopic<CountedTopic>({100, 300, 200, 340}, "created");
    auto* creation = new CUndoStep;
    created->AppendCreateRecord(creation, {});
    sheet.redoSteps.Add(creation);
    sheet.topics.Remove(created);
    sheet.topLevel.Remove(created);
    ASSERT_EQ(CountedTopic::alive, before + 2);

    const int32_t updates = view.commandStateUpdates;
    EXPECT_EQ(sheet.UndoRedo(1), 0);
    EXPECT_EQ(view.undoFailures, 1);
    EXPECT_GT(view.commandStateUpdates, updates);
    EXPECT_TRUE(sheet.undoSteps.IsEmpty());
    EXPECT_TRUE(sheet.redoSteps.IsEmpty());
    EXPECT_TRUE(sheet.selection.IsEmpty());
    EXPECT_EQ(CountedTopic::alive, before); // both held topics went, once each
    EXPECT_TRUE(Consistent());
    // b's detach was undone before the damaged record was met; a stays a root.
    EXPECT_EQ(b->parent, central);
    EXPECT_EQ(a->parent, nullptr);
    for (void* entry : sheet.topics)
        EXPECT_EQ(static_cast<CTopic*>(entry)->IsSelected(), 0);
    EXPECT_EQ(sheet.UndoRedo(1), 0);
}

INSTANTIATE_TEST_SUITE_P(Records, DamagedHistory, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST_F(UndoFixture, AHalfRedoneStepIsDroppedAsWell)
{
    CTopic* central = NewMap();
    CTopic* a = central->AddChildWithText("a", nullptr);
    CTopic* b = central->AddChildWithText("b", nullptr);
    SelectOnly(a);
    b->Select(1, 0, 0);
    sheet.selection.Add(b);
    sheet.DetachSelection(0);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    auto* step = sheet.redoSteps.ItemAt<CUndoStep>(0);
    static_cast<DetachToRootRecord*>(step->RecordAt(2))->parentIndex = 50;
    EXPECT_EQ(sheet.UndoRedo(0), 0);
    EXPECT_EQ(view.undoFailures, 1);
    EXPECT_TRUE(sheet.redoSteps.IsEmpty());
    EXPECT_TRUE(sheet.undoSteps.IsEmpty());
    EXPECT_EQ(a->parent, nullptr); // redone before the damaged record
    EXPECT_EQ(b->parent, central);
    EXPECT_TRUE(Consistent());
}

TEST_F(UndoFixture, ARecreatedTopicHalfBackInTheMapStaysWithTheMap)
{
    // The damaged record comes after the creation record in the replay, so the topic is already back
    // in the map when the history is dropped: the map keeps it and the record does not delete it.
    CTopic* central = NewMap();
    const int before = CountedTopic::alive;
    auto* created = FreeTopic<CountedTopic>({100, 300, 200, 340}, "created");
    auto* step = new CUndoStep;
    created->AppendCreateRecord(step, {});
    auto* broken = new NoteRecord;
    broken->topicIndex = 12;
    step->Append(broken);
    sheet.PushUndoStep(step);
    ASSERT_EQ(sheet.UndoRedo(1), 0); // the note record comes first when undoing
    EXPECT_EQ(sheet.topics.Find(created), 1);
    EXPECT_EQ(CountedTopic::alive, before + 1);
    EXPECT_TRUE(Consistent());
    EXPECT_EQ(sheet.topics.GetAt(0), central);
}
