/*
 * Drives the sheet's undo and redo stacks through UndoRedo, where 1 undoes and 0 redoes, then
 * checks the lists, the selection and the view. A test fills a step, by hand or through the
 * fixture's Record, and hands it to PushUndoStep, which answers 1 when it stores the step and 0
 * when it does not. An undone step moves to the redo stack, from which a newly stored step would
 * drop it.
 */
#include "sheet/EditRecords.h"
#include "sheet/SheetRecords.h"
#include "undo/UndoTestSupport.h"

namespace {

// A step that only remembers a selection: the cheapest step that is stored.
CUndoStep* SelectionStep(CMapSheet& sheet, CMapObject* object)
{
    auto* step = new CUndoStep;
    sheet.RecordSelection(step, 0, nullptr, object);
    return step;
}

} // namespace

TEST_F(UndoFixture, TheHundredAndFirstStepFreesTheOldest)
{
    CTopic* central = NewMap();
    std::vector<CUndoStep*> pushed;
    for (int i = 0; i < 101; ++i) {
        pushed.push_back(SelectionStep(sheet, central));
        ASSERT_EQ(sheet.PushUndoStep(pushed.back()), 1);
    }
    ASSERT_EQ(sheet.undoSteps.GetSize(), 100);
    EXPECT_EQ(sheet.undoSteps.GetAt(0), pushed.back());
    // Index 0 is the newest step, so after pushes 0 to 100 the last slot, 99, holds pushed[1].
    EXPECT_EQ(sheet.undoSteps.GetAt(99), pushed[1]);
    // The pointer dangles by now and serves only as a search key; it must not be dereferenced.
    EXPECT_EQ(sheet.undoSteps.Find(pushed[0]), -1); // freed (the sanitizer checks it is not leaked)
    EXPECT_TRUE(view.modified);

    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(sheet.UndoRedo(1), 1) << i;
    EXPECT_TRUE(sheet.undoSteps.IsEmpty());
    EXPECT_EQ(sheet.redoSteps.GetSize(), 100);
    EXPECT_EQ(sheet.UndoRedo(1), 0);
}

TEST_F(UndoFixture, PushingAfterAnUndoClearsTheRedoStack)
{
    CTopic* central = NewMap();
    sheet.PushUndoStep(SelectionStep(sheet, central));
    sheet.PushUndoStep(SelectionStep(sheet, central));
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    ASSERT_EQ(sheet.redoSteps.GetSize(), 1);
    ASSERT_EQ(sheet.PushUndoStep(SelectionStep(sheet, central)), 1);
    EXPECT_TRUE(sheet.redoSteps.IsEmpty());
    // Two pushed, one undone, one pushed: 2 - 1 + 1 = 2.
    EXPECT_EQ(sheet.undoSteps.GetSize(), 2);
    EXPECT_EQ(sheet.UndoRedo(0), 0);
}

TEST_F(UndoFixture, AnEmptyOrMissingStepStoresNothingButEndsThePendingStep)
{
    CTopic* central = NewMap();
    sheet.PushUndoStep(SelectionStep(sheet, central));
    sheet.PushUndoStep(SelectionStep(sheet, central));
    sheet.UndoRedo(1);
    // Read after the setup, so that the difference below comes from the two refused pushes alone.
    const int32_t updates = view.commandStateUpdates;

    auto* pending = new CUndoStep;
    sheet.RecordSelection(pending, 1, nullptr, central);
    Program().g_pendingUndoStep = pending;
    EXPECT_EQ(sheet.PushUndoStep(new CUndoStep), 0);
    EXPECT_EQ(Program().g_pendingUndoStep, nullptr); // dropped with its record, not leaked
    EXPECT_EQ(sheet.PushUndoStep(nullptr), 0);
    // One step on each stack, as the undo above left them: a refused push does not cost the user
    // the redo.
    EXPECT_EQ(sheet.undoSteps.GetSize(), 1);
    EXPECT_EQ(sheet.redoSteps.GetSize(), 1);
    EXPECT_EQ(view.commandStateUpdates, updates + 2);
}

TEST_F(UndoFixture, TheCommittedPendingStepIsStored)
{
    CTopic* central = NewMap();
    auto* pending = new CUndoStep;
    sheet.RecordSelection(pending, 1, nullptr, central);
    Program().g_pendingUndoStep = pending;
    // Here the pending step is itself the one pushed, so it passes to the undo stack instead of
    // being deleted, and the global must let go of it.
    EXPECT_EQ(sheet.PushUndoStep(pending), 1);
    EXPECT_EQ(Program().g_pendingUndoStep, nullptr);
    EXPECT_EQ(sheet.undoSteps.GetAt(0), pending);
}

TEST_F(UndoFixture, UndoWithNothingToUndoOnlyEmptiesTheSelection)
{
    CTopic* central = NewMap();
    const int32_t redraws = int32_t(view.backBufferUpdates.size());
    EXPECT_EQ(sheet.UndoRedo(1), 0);
    EXPECT_TRUE(sheet.selection.IsEmpty());
    EXPECT_EQ(central->IsSelected(), 0);
    EXPECT_EQ(int32_t(view.backBufferUpdates.size()), redraws);
}

TEST_F(UndoFixture, ASnapshotOfANewSelectionIsRestoredOnlyWhenUndoing)
{
    CTopic* central = NewMap();
    CTopic* other = FreeTopic({200, 200, 300, 240}, "other");
    SelectOnly(other);
    // Record snapshots the selection before it runs the change, so the step holds first the other
    // topic, for undo only (the 1 below), and then the central topic, for both directions.
    ASSERT_EQ(Record(
                  [&](CUndoStep* step) {
                      SelectOnly(central);
                      sheet.RecordSelection(step, 0, nullptr, nullptr); // what redo selects
                  },
                  1),
              1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    ASSERT_EQ(sheet.selection.GetSize(), 2); // both snapshots apply when undoing
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    ASSERT_EQ(sheet.selection.GetSize(), 1);
    EXPECT_EQ(sheet.selection.GetAt(0), central);
    EXPECT_EQ(other->IsSelected(), 0);
}

TEST_F(UndoFixture, HiddenObjectsAreNotSelectedAgainNorLeftMarked)
{
    CTopic* central = NewMap();
    CTopic* child = central->AddChildWithText("child", nullptr);
    ASSERT_NE(child, nullptr);
    SelectOnly(child);
    ASSERT_EQ(Record([&](CUndoStep*) {}), 1);
    // Collapsed outside any step, so the undo below does not show the child again and meets a
    // hidden object in its snapshot.
    central->SetExpanded(0);
    ASSERT_EQ(child->visible, 0);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_TRUE(sheet.selection.IsEmpty());
    EXPECT_EQ(child->IsSelected(), 0);
}

TEST_F(UndoFixture, TheViewCentresOnTheSelectionOnlyWhenItIsOutOfSight)
{
    CTopic* central = NewMap();
    SelectOnly(central);
    ASSERT_EQ(Record([&](CUndoStep*) {}), 1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_TRUE(view.sentCommands.empty());

    // The first undo found the whole canvas in the window and sent nothing; scrolling between the
    // two calls makes the redo take the other path.
    view.scrollX = 3000; // the central topic is now left of the window
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    ASSERT_EQ(view.sentCommands.size(), 1u);
    EXPECT_EQ(view.sentCommands[0], 32809u);
    EXPECT_FALSE(view.backBufferUpdates.empty());
    EXPECT_TRUE(view.backBufferUpdates.back().IsNull()); // the whole map
}

TEST_F(UndoFixture, CanvasGrowthIsTakenBackAndMadeAgain)
{
    CTopic* central = NewMap();
    const tw::Rect before = central->rect;
    const std::string start = MapState();
    ASSERT_EQ(Record([&](CUndoStep* step) { sheet.GrowCanvas(-20, 50, 3700, 100, step); }), 1);
    const std::string grown = MapState();
    ASSERT_NE(grown, start);
    // The left edge asked for lies 20 beyond the canvas, so the content shifts right by the growth
    // plus those 20, which puts -20 at kCanvasGrowth.
    EXPECT_EQ(central->rect.left, before.left + CMapSheet::kCanvasGrowth + 20);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), start);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), grown);
}

TEST_F(UndoFixture, ANoteIsExchanged)
{
    CTopic* central = NewMap();
    central->note = "before";
    auto* step = new CUndoStep;
    auto* record = new NoteRecord;
    record->topicIndex = 0;
    // The record starts with the old text, since undoing swaps it with the topic's note.
    record->note = central->note;
    step->Append(record);
    central->note = "after";
    ASSERT_EQ(sheet.PushUndoStep(step), 1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(central->note, "before");
    // The record can still be read because its step now waits on the redo stack; it holds the text
    // that redo puts back.
    EXPECT_EQ(record->note, "after");
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(central->note, "after");
}

TEST_F(UndoFixture, SavingEndsTheHistory)
{
    CTopic* central = NewMap();
    sheet.PushUndoStep(SelectionStep(sheet, central));
    sheet.PushUndoStep(SelectionStep(sheet, central));
    // Leaves one step on each stack, so that both clearing calls have something to remove.
    sheet.UndoRedo(1);
    // What the document does after a successful save.
    sheet.ClearRedoStack();
    sheet.ClearUndoStack();
    EXPECT_EQ(sheet.UndoRedo(1), 0);
    EXPECT_EQ(sheet.UndoRedo(0), 0);
}
