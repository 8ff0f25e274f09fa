// Schedule edit records replayed by the sheet's undo and redo: each direction gives back the map's
// exact bytes.
#include "ScheduleTestSupport.h"
#include "support/SeedDocuments.h"

#include <gtest/gtest.h>

using namespace schedule_test;

namespace {

using ScheduleUndo = ScheduleFixture;

// Looks the seed up by name, so a missing "tree" seed gives an empty array rather than failing
// here. Callers check the opened document's result before they use its topics.
QByteArray TreeDocument()
{
    for (const SeedDocument& seed : BuildSeedDocuments())
        if (seed.name == "tree")
            return seed.bytes;
    return {};
}

// Undoes and redoes the sheet's last step twice, expecting the map's bytes before and after it.
void ExpectReplays(OpenedDocument& opened, const QByteArray& before, const QByteArray& after, const char* what)
{
    // The second round starts from records that have already been replayed in both directions. A
    // record that restored the map once but lost what the opposite direction needs would show up
    // only then.
    for (int32_t round = 0; round < 2; ++round) {
        // UndoRedo takes 1 for undo and 0 for redo. A failed ASSERT leaves only this helper, and
        // the calling test goes on with its next statement.
        ASSERT_EQ(opened.sheet.UndoRedo(1), 1) << what;
        EXPECT_EQ(opened.Saved(), before) << what << " undone, round " << round;
        ASSERT_EQ(opened.sheet.UndoRedo(0), 1) << what;
        EXPECT_EQ(opened.Saved(), after) << what << " redone, round " << round;
    }
}

TEST_F(ScheduleUndo, AddedChangedAndRemovedSchedulesReplayToTheSameBytes)
{
    OpenedDocument opened(TreeDocument());
    ASSERT_EQ(opened.result, 0);
    CTopic* child = opened.sheet.topics.ItemAt<CTopic>(0)->ChildAt(1);
    CTopic* grandchild = child->ChildAt(0);

    // Added: a task and the summary its roll-up adds to its parent.
    const QByteArray empty = opened.Saved();
    // The step is filled first and then handed to the sheet by PushUndoStep; the test does not
    // delete it.
    auto* adding = new CUndoStep;
    CNodeSchedule* task = Schedule(grandchild, Date(2007, 5, 7), Date(2007, 5, 11));
    task->body.progress = 60;
    AppendScheduleRecord(adding, UNDO_SCHEDULE_ADDED, grandchild, task->body);
    // The roll-up writes its own record into the same step, so one undo takes away both the task
    // and the summary. Two codes mean that only child gained a summary and the topic above it did
    // not.
    RollUpToAncestors(task, adding);
    ASSERT_EQ(Codes(*adding), (std::vector<uint16_t>{UNDO_SCHEDULE_ADDED, UNDO_SCHEDULE_ADDED}));
    opened.sheet.PushUndoStep(adding);
    const QByteArray added = opened.Saved();
    ASSERT_NE(added, empty);
    // Replaying takes the schedules away and brings them back, so the task pointer must not be
    // used after this call until it is looked up again.
    ExpectReplays(opened, empty, added, "added");
    EXPECT_EQ(CountSubtreeSchedules(child), 2);

    // Changed: the task moves and its summary follows.
    task = FindNodeSchedule(grandchild);
    auto* changing = new CUndoStep;
    // The record has to be appended before the dates move, because it must carry the old values
    // that undo brings back.
    AppendScheduleRecord(changing, UNDO_SCHEDULE_CHANGED, grandchild, task->body);
    task->SetPlanStart(Date(2007, 6, 1));
    task->SetPlanEnd(Date(2007, 6, 3));
    RecalcAncestorSchedules(task, changing, true);
    ASSERT_EQ(Codes(*changing), (std::vector<uint16_t>{UNDO_SCHEDULE_CHANGED, UNDO_SCHEDULE_CHANGED}));
    opened.sheet.PushUndoStep(changing);
    const QByteArray changed = opened.Saved();
    ASSERT_NE(changed, added);
    ExpectReplays(opened, added, changed, "changed");

    // Removed: the summary with the task below it.
    auto* removing = new CUndoStep;
    // Deleting the summary with true takes the task below it as well, and each of the two leaves
    // its own record in the step.
    DeleteNodeSchedule(FindNodeSchedule(child), true, removing);
    ASSERT_EQ(Codes(*removing), (std::vector<uint16_t>{UNDO_SCHEDULE_REMOVED, UNDO_SCHEDULE_REMOVED}));
    opened.sheet.PushUndoStep(removing);
    EXPECT_EQ(CountSubtreeSchedules(child), 0);
    ExpectReplays(opened, changed, opened.Saved(), "removed");

    // Back through the whole history to the map without schedules.
    for (int32_t step = 0; step < 3; ++step)
        ASSERT_EQ(opened.sheet.UndoRedo(1), 1);
    EXPECT_EQ(opened.Saved(), empty);
}

// Records are handed straight to the replay function here, without the sheet's undo stack, to
// reach states that an ordinary history would not produce.
TEST_F(ScheduleUndo, ARecordWhoseTopicLacksItsScheduleIsLeftAsItIs)
{
    OpenedDocument opened(TreeDocument());
    ASSERT_EQ(opened.result, 0);
    CTopic* topic = opened.sheet.topics.ItemAt<CTopic>(1);
    ScheduleBody body;
    // The value 10 marks the record's body, so it can be told apart from whatever a live schedule
    // holds.
    body.progress = 10;
    ScheduleRecord changed(UNDO_SCHEDULE_CHANGED, topic->GetListIndex(), body);
    ReplayScheduleRecord(opened.sheet, changed);
    // The topic has no schedule at this point, so there is nothing to exchange with and the record
    // keeps its own body.
    EXPECT_EQ(changed.body, body);
    ScheduleRecord added(UNDO_SCHEDULE_ADDED, topic->GetListIndex(), body);
    ReplayScheduleRecord(opened.sheet, added);
    EXPECT_EQ(added.code, UNDO_SCHEDULE_ADDED);

    // Now the opposite conflict: undoing a removal would put a schedule on a topic that already
    // has one. The record keeps its code, and the live schedule does not take over the marker
    // progress.
    Schedule(topic, Date(2007, 5, 1), Date(2007, 5, 2));
    ScheduleRecord removed(UNDO_SCHEDULE_REMOVED, topic->GetListIndex(), body);
    ReplayScheduleRecord(opened.sheet, removed);
    EXPECT_EQ(removed.code, UNDO_SCHEDULE_REMOVED);
    EXPECT_NE(FindNodeSchedule(topic)->body.progress, 10);

    // An index of -1 names no topic, and the replay must leave such a record unaltered.
    ScheduleRecord noTopic(UNDO_SCHEDULE_REMOVED, -1, body);
    ReplayScheduleRecord(opened.sheet, noTopic);
    EXPECT_EQ(noTopic.code, UNDO_SCHEDULE_REMOVED);
}

} // namespace
