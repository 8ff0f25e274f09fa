// Who deletes a topic that the undo history took out of the map, and that nothing points at it after.
#include "sheet/EditRecords.h"
#include "sheet/SheetRecords.h"
#include "undo/UndoTestSupport.h"

namespace {

// A slide that shows the object.
void AddSlide(CMapSheet& sheet, CMapObject* object)
{
    auto* slide = new CPresentationSlide;
    slide->object = object;
    sheet.slides.Add(slide);
}

} // namespace

TEST_F(UndoFixture, ARedoneCreationIsDeletedWhenTheRedoStackIsCleared)
{
    CTopic* central = NewMap();
    const int before = CountedTopic::alive;
    auto* created = FreeTopic<CountedTopic>({400, 400, 500, 440}, "created");
    ASSERT_EQ(Record([&](CUndoStep* step) { created->AppendCreateRecord(step, {}); }), 1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(sheet.topics.Find(created), -1);
    EXPECT_EQ(CountedTopic::alive, before + 1); // held by the redo step

    // Whatever still names it must let go when it goes.
    AddSlide(sheet, created);
    sheet.findScope.Add(created);
    sheet.lastFindMatch = created;
    ASSERT_EQ(Record([&](CUndoStep* step) { sheet.RecordSelection(step, 0, nullptr, central); }), 1);
    EXPECT_EQ(CountedTopic::alive, before);
    EXPECT_TRUE(sheet.slides.IsEmpty());
    EXPECT_TRUE(sheet.findScope.IsEmpty());
    EXPECT_EQ(sheet.lastFindMatch, nullptr);
}

TEST_F(UndoFixture, ADeletionHoldsItsSubtreeUntilTheStepDropsOffTheStack)
{
    CTopic* central = NewMap();
    const int before = CountedTopic::alive;
    auto* doomed = FreeTopic<CountedTopic>({400, 400, 500, 440}, "doomed");
    CTopic* child = doomed->AddChildWithText("child", nullptr);
    ASSERT_NE(child, nullptr);
    AddSlide(sheet, child); // a slide of a descendant: left by the deletion, pruned when the topic goes

    SelectOnly(doomed);
    ASSERT_EQ(sheet.DeleteSelection(0, nullptr), 1);
    EXPECT_EQ(sheet.topics.Find(doomed), -1);
    EXPECT_EQ(sheet.topics.Find(child), -1);
    EXPECT_EQ(sheet.slides.GetSize(), 1);
    EXPECT_EQ(CountedTopic::alive, before + 1);

    // A hundred newer steps push the deletion off the end of the stack.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(Record([&](CUndoStep* step) { sheet.RecordSelection(step, 0, nullptr, central); }), 1);
    EXPECT_EQ(CountedTopic::alive, before);
    EXPECT_TRUE(sheet.slides.IsEmpty());
    EXPECT_TRUE(Consistent());
}

TEST_F(UndoFixture, AnUndoneDeletionIsNotDeletedWithItsStep)
{
    CTopic* central = NewMap();
    const int before = CountedTopic::alive;
    auto* kept = FreeTopic<CountedTopic>({400, 400, 500, 440}, "kept");
    SelectOnly(kept);
    ASSERT_EQ(sheet.DeleteSelection(0, nullptr), 1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    ASSERT_EQ(sheet.topics.Find(kept), 1);
    ASSERT_EQ(Record([&](CUndoStep* step) { sheet.RecordSelection(step, 0, nullptr, central); }), 1);
    EXPECT_EQ(CountedTopic::alive, before + 1);
    sheet.ClearUndoStack();
    sheet.ClearRedoStack();
    EXPECT_EQ(CountedTopic::alive, before + 1); // the map owns it again
    EXPECT_TRUE(Consistent());
}

TEST_F(UndoFixture, TheSameTopicHeldOnBothSidesIsDeletedOnce)
{
    // Created in one step and deleted in the next, then both undone and a new step pushed: the creation
    // record (redo side) deletes it; the deletion record, freed with the same stack, must not.
    CTopic* central = NewMap();
    const int before = CountedTopic::alive;
    auto* topic = FreeTopic<CountedTopic>({400, 400, 500, 440}, "twice");
    ASSERT_EQ(Record([&](CUndoStep* step) { topic->AppendCreateRecord(step, {}); }), 1);
    SelectOnly(topic);
    ASSERT_EQ(sheet.DeleteSelection(0, nullptr), 1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    ASSERT_EQ(sheet.topics.Find(topic), -1);
    ASSERT_EQ(Record([&](CUndoStep* step) { sheet.RecordSelection(step, 0, nullptr, central); }), 1);
    EXPECT_EQ(CountedTopic::alive, before);
}

TEST_F(UndoFixture, AChildCreatedUnderATopicWhoseCreationIsAlsoUndoneIsFreedSafely)
{
    CTopic* central = NewMap();
    const int before = CountedTopic::alive;
    auto* parent = FreeTopic<CountedTopic>({400, 400, 500, 440}, "parent");
    ASSERT_EQ(Record([&](CUndoStep* step) { parent->AppendCreateRecord(step, {}); }), 1);
    ASSERT_EQ(Record([&](CUndoStep* step) { ASSERT_NE(parent->AddChildWithText("child", step), nullptr); }), 1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    // The parent goes first and the child, which still names it as its parent, after it.
    sheet.ClearRedoStack();
    EXPECT_EQ(CountedTopic::alive, before);
    EXPECT_EQ(sheet.topics.GetSize(), 1);
    EXPECT_EQ(sheet.topics.GetAt(0), central);
}

TEST_F(UndoFixture, ClosingTheDocumentFreesBothStacksAndTheMap)
{
    const int before = CountedTopic::alive;
    {
        DocumentFileData data;
        InitTextFormatRecord(data.style.nodeFormat, 96);
        FakeMapView window;
        window.document = &data;
        CMapSheet other;
        ASSERT_EQ(other.AttachView(&window, 0, 0), 1);
        auto* deleted = new CountedTopic(&window, &other);
        ASSERT_EQ(deleted->InitFromDefaultStyle({10, 10, 90, 50}, "deleted"), 1);
        other.topics.Add(deleted);
        other.topLevel.Add(deleted);
        auto* created = new CountedTopic(&window, &other);
        ASSERT_EQ(created->InitFromDefaultStyle({10, 100, 90, 150}, "created"), 1);
        other.topics.Add(created);
        other.topLevel.Add(created);
        auto* step = new CUndoStep;
        created->AppendCreateRecord(step, {});
        other.PushUndoStep(step);
        other.UndoRedo(1); // the creation is undone: the redo side holds it
        other.ClearSelection();
        deleted->Select(1, 0, 0);
        other.selection.Add(deleted);
        other.DeleteSelection(0, nullptr); // clears the redo stack: created goes
        EXPECT_EQ(CountedTopic::alive, before + 1);
    }
    EXPECT_EQ(CountedTopic::alive, before);
}

TEST_F(UndoFixture, DroppingANewTopicWithoutTextDiscardsItsPendingStep)
{
    CTopic* central = NewMap();
    CTopic* first = central->AddChildWithText("first", nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->AddChildWithText("grandchild", nullptr), nullptr);
    central->CollapseAtDepth(first->depth, nullptr);
    ASSERT_EQ(first->expanded, 0);
    SelectOnly(first);
    const size_t historyBefore = size_t(sheet.undoSteps.GetSize());

    // Enter on a collapsed topic: a pending step with the selection and the expansion, and a new child
    // whose editor opens.
    auto* pending = new CUndoStep;
    Program().g_pendingUndoStep = pending;
    sheet.RecordSelection(pending, 1, nullptr, nullptr);
    central->ExpandAtDepth(first->depth, pending);
    ASSERT_EQ(pending->GetSize(), 2);
    auto* fresh = new CountedTopic(&view, &sheet);
    const int before = CountedTopic::alive;
    sheet.topics.Add(fresh);
    ASSERT_EQ(first->AddNewChildAndEdit(fresh), 1);
    ASSERT_EQ(first->children.GetSize(), 2);
    // A creation record naming the new topic must not make it deleted twice.
    fresh->AppendCreateRecord(pending, {});
    AddSlide(sheet, fresh);

    sheet.DeleteTopic(fresh);
    EXPECT_EQ(CountedTopic::alive, before - 1);
    EXPECT_EQ(Program().g_pendingUndoStep, nullptr);
    EXPECT_EQ(size_t(sheet.undoSteps.GetSize()), historyBefore);
    EXPECT_TRUE(sheet.slides.IsEmpty());
    EXPECT_EQ(first->children.GetSize(), 1);
    EXPECT_EQ(sheet.topics.Find(fresh), -1);
    EXPECT_TRUE(Consistent());
}
