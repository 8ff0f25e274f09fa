// Schedules in documents: kept on every level through saving and opening, and a damaged schedule record
// reported as damage with the map read before it kept.
#include "ScheduleTestSupport.h"
#include "support/HostileDocuments.h"
#include "support/SeedDocuments.h"

#include <gtest/gtest.h>

#include <map>

using namespace schedule_test;

namespace {

using ScheduleDocument = ScheduleFixture;

// Keys each body by its topic's index in sheet.topics and leaves out topics without a schedule.
// The bodies are copies, so the map can still be compared after another sheet is opened. Two maps
// are equal only if the same positions carry the same schedules, so a change of topic order shows
// too.
std::map<int32_t, ScheduleBody> SchedulesByTopic(const CMapSheet& sheet)
{
    std::map<int32_t, ScheduleBody> schedules;
    for (int32_t i = 0; i < sheet.topics.GetSize(); ++i)
        if (const CNodeSchedule* schedule = FindNodeSchedule(sheet.topics.ItemAt<CTopic>(i)))
            schedules.emplace(i, schedule->body);
    return schedules;
}

TEST_F(ScheduleDocument, SchedulesOnSeveralLevelsSurviveSavingAndOpening)
{
    QByteArray tree;
    for (const SeedDocument& seed : BuildSeedDocuments())
        if (seed.name == "tree")
            tree = seed.bytes;
    OpenedDocument opened(tree);
    ASSERT_EQ(opened.result, 0);
    CTopic* central = opened.sheet.topics.ItemAt<CTopic>(0);
    ASSERT_EQ(central->children.GetSize(), 3);
    // Tasks on two grandchildren, rolled up into their parents; a child with a task of its own.
    for (int32_t branch : {0, 2}) {
        CTopic* child = central->ChildAt(branch);
        ASSERT_EQ(child->children.GetSize(), 1);
        // Branch 0 gets 7 to 11 May with progress 20, branch 2 gets 9 to 13 May with progress 60,
        // so swapped branches would not compare equal.
        CNodeSchedule* task = Schedule(child->ChildAt(0), Date(2007, 5, 7 + branch), Date(2007, 5, 11 + branch));
        task->body.progress = 20 * (branch + 1);
        // The roll-up comes after the progress is set, so the parent is worked out from the
        // finished task.
        RollUpToAncestors(task, nullptr);
    }
    // This span crosses 29 February 2008, a leap day.
    Schedule(central->ChildAt(1), Date(2008, 2, 28), Date(2008, 3, 1))->body.pattern = 5;
    const std::map<int32_t, ScheduleBody> before = SchedulesByTopic(opened.sheet);
    // Five are two grandchildren, their two parents and the middle child; the central topic gets
    // none.
    ASSERT_EQ(before.size(), 5u);

    const QByteArray saved = opened.Saved();
    OpenedDocument reopened(saved);
    ASSERT_EQ(reopened.result, 0);
    EXPECT_EQ(SchedulesByTopic(reopened.sheet), before);
    EXPECT_EQ(CountSubtreeSchedules(reopened.sheet.topics.ItemAt<CTopic>(0)), 5);
    // Saving the reopened document must give the same bytes, which also catches losses outside the
    // schedules.
    EXPECT_EQ(reopened.Saved(), saved);
}

TEST_F(ScheduleDocument, ADamagedScheduleRecordMakesTheDocumentDamagedAndKeepsWhatWasRead)
{
    hostile::TopicFields central;
    central.parts = hostile::ScheduleRecord();
    central.partCount = 1;
    hostile::TopicFields child;
    child.own = 1;
    child.parent = 0;
    child.depth = 1;
    child.partCount = 1;
    // The sound row shows that the hand-built document itself loads, so the failures of the other
    // rows come from the child's record alone.
    const std::pair<const char*, QByteArray> damaged[] = {
        {"sound", hostile::ScheduleRecord()},
        {"size 100", hostile::ScheduleRecord(100)},
        {"size 0", hostile::ScheduleRecord(0)},
        {"29 February 2007", hostile::ScheduleRecord(96, "20070229+000000")},
        {"hour 25", hostile::ScheduleRecord(96, "20070228+250000")},
        {"letters", hostile::ScheduleRecord(96, "yyyymmdd+hhmmss")},
    };
    for (const auto& [what, record] : damaged) {
        child.parts = record;
        OpenedDocument opened(hostile::Document(hostile::TopicRecord(central) + hostile::TopicRecord(child)));
        const bool sound = std::string(what) == "sound";
        EXPECT_EQ(opened.result, sound ? 0 : CMapSheet::kLoadDamaged) << what;
        // The topic with the damaged record is dropped as well; only the central topic, read
        // before it, stays.
        ASSERT_EQ(opened.sheet.topics.GetSize(), sound ? 2 : 1) << what;
        const CNodeSchedule* kept = FindNodeSchedule(opened.sheet.topics.ItemAt<CTopic>(0));
        ASSERT_NE(kept, nullptr) << what;
        EXPECT_STREQ(kept->body.planStart.data(), "20070503+000000");
        EXPECT_EQ(kept->body.progress, 40);
    }
}

} // namespace
