// A topic's schedule: its defaults, its record, copies, and the roll-up that keeps summaries covering the
// schedules below them.
#include "ScheduleTestSupport.h"
#include "docfile/DocFileTestSupport.h"
#include "sheet/DocumentFileData.h"

#include <gtest/gtest.h>

#include <QBuffer>

using namespace schedule_test;

namespace {

using NodeSchedule = ScheduleFixture;

// The schedule as its record, read back into a fresh schedule of the same topic.
int32_t ReadBack(const QByteArray& record, CNodeSchedule& into)
{
    QByteArray bytes = record.mid(2); // the part run reads the tag
    // The buffer works on bytes itself and does not own it, so bytes must be declared first and
    // outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    // The result is the body's size on success and -1 on failure, and the tests compare against
    // both.
    return into.ReadRecord(in);
}

// Gives the complete record, including the two-byte tag that ReadBack strips before reading.
QByteArray RecordOf(CNodeSchedule& schedule)
{
    return docfile_test::BytesOf([&](tw::BinaryWriter& out) { schedule.WriteRecord(out); });
}

// A topic takes one schedule only, so the second AddScheduleIndicator returns 0. The four dates
// start equal, at the fixture's current hour with minutes and seconds at zero, which makes a plan
// of 1 day because both end days count.
TEST_F(NodeSchedule, ANewScheduleStartsThisHourAndItsRecordReadsBackTheSame)
{
    CTopic* topic = Root({0, 0, 80, 30});
    ASSERT_EQ(topic->AddScheduleIndicator(), 1);
    EXPECT_EQ(topic->AddScheduleIndicator(), 0);
    CNodeSchedule* schedule = FindNodeSchedule(topic);
    ASSERT_NE(schedule, nullptr);
    for (const DateText& date : {schedule->body.planStart, schedule->body.planEnd, schedule->body.actualStart,
                                 schedule->body.actualEnd})
        EXPECT_STREQ(date.data(), "20070503+090000");
    EXPECT_EQ(schedule->body.planDays, 1);
    EXPECT_EQ(schedule->body.planColour, 0x800000u);
    EXPECT_EQ(schedule->body.actualColour, 0xFFDCDCu);
    EXPECT_EQ(schedule->body.reserved, 1);
    EXPECT_EQ(schedule->ActualFollowsPlan(), 1);

    // These values differ from the defaults, so a reader that skipped a field would leave a
    // visible difference.
    schedule->SetPlanEnd(Date(2007, 5, 9));
    schedule->body.progress = 30;
    schedule->body.rollUp = 1;
    const QByteArray record = RecordOf(*schedule);
    // The body follows the indicator's record and ends the record.
    const QByteArray body = record.right(ScheduleBody::kSize);
    // The body opens with its own size. The plan's end is the text at offset 28, 15 characters and
    // a terminator, and the progress is the number at offset 92.
    EXPECT_EQ(docfile_test::ValueAt<int32_t>(body, 0), ScheduleBody::kSize);
    EXPECT_EQ(body.mid(28, 15), QByteArray("20070509+000000"));
    EXPECT_EQ(docfile_test::ValueAt<int32_t>(body, 92), 30);

    // This schedule is built directly and not added to the topic, so reading into it leaves the
    // topic's own schedule alone.
    CNodeSchedule read(&view, topic);
    ASSERT_EQ(ReadBack(record, read), ScheduleBody::kSize);
    EXPECT_EQ(read.body, schedule->body);
    // Writing the copy again must give identical bytes, which also covers the indicator's part in
    // front of the body.
    EXPECT_EQ(RecordOf(read), record);
}

// Reading rejects damage with -1 instead of repairing it. Each case overwrites a few bytes of a
// good record, at offsets counted from where the body starts.
TEST_F(NodeSchedule, ARecordOfAnotherSizeOrWithDatesThatAreNoDaysFails)
{
    CTopic* topic = Root({0, 0, 80, 30});
    CNodeSchedule* schedule = Schedule(topic, Date(2007, 5, 3), Date(2007, 5, 9));
    const QByteArray record = RecordOf(*schedule);
    const qsizetype body = record.size() - ScheduleBody::kSize;
    struct Case {
        const char* what;
        qsizetype offset;
        QByteArray bytes;
    };
    // The size is stored low byte first, so \x64 is 100 and \x5c is 92. The date cases replace
    // only leading characters and leave the rest of the text intact. Offset 91 is the byte just
    // before the progress, where the last text needs its terminator.
    const Case cases[] = {
        {"size 0", body, QByteArray(4, '\0')},
        {"size 100", body, QByteArray("\x64\0\0\0", 4)},
        {"size 92", body, QByteArray("\x5c\0\0\0", 4)},
        {"30 February", body + 12, QByteArray("20070230")},
        {"month 13", body + 28, QByteArray("20071303")},
        {"before 1500", body + 60, QByteArray("1499")},
        {"no terminator", body + 91, QByteArray("X")},
    };
    for (const Case& c : cases) {
        // Every case damages a fresh copy, so an earlier fault cannot cause a later failure.
        QByteArray damaged = record;
        damaged.replace(c.offset, c.bytes.size(), c.bytes);
        CNodeSchedule read(&view, topic);
        EXPECT_EQ(ReadBack(damaged, read), -1) << c.what;
    }
    CNodeSchedule cut(&view, topic);
    // A record that lacks just its last byte fails as well, since the body must be complete.
    EXPECT_EQ(ReadBack(record.left(record.size() - 1), cut), -1);
}

// A clone takes over the whole body except two fields: progress returns to 0, and a roll-up value
// of 7 becomes 1. The expected body is built from the source with just these two changed, so
// losing another field would show up.
TEST_F(NodeSchedule, AClonesProgressStartsAtZero)
{
    CTopic* topic = Root({0, 0, 80, 30});
    CNodeSchedule* schedule = Schedule(topic, Date(2007, 5, 3), Date(2007, 5, 9));
    schedule->body.progress = 40;
    schedule->body.rollUp = 7;
    schedule->body.planColour = 0x123456;
    schedule->body.pattern = 3;
    CTopic copy(&view, &sheet);
    schedule->CloneInto(&copy);
    const CNodeSchedule* clone = FindNodeSchedule(&copy);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, schedule);
    EXPECT_EQ(clone->body.progress, 0);
    EXPECT_EQ(clone->body.rollUp, 1);
    ScheduleBody expected = schedule->body;
    expected.progress = 0;
    expected.rollUp = 1;
    EXPECT_EQ(clone->body, expected);
    EXPECT_NE(clone->metafile, nullptr);
}

// Each child counts with its progress times its days: (100 x 2 + 50 x 2) / 4 = 75. A parent of 0
// days gives the same 75, so its own days cannot be the plain divisor.
TEST_F(NodeSchedule, ProgressRollsUpWeightedByDaysWithoutDividingByZero)
{
    struct Case {
        const char* what;
        int32_t parentDays;
        std::vector<std::pair<int32_t, int32_t>> children; // progress, days
        int32_t expected;
    };
    // The extreme rows guard the arithmetic. Two children of INT32_MAX days add up to more than 32
    // bits hold. Progress is held between 0 and 100, so the largest and lowest values give (100 +
    // 0) / 2 = 50. Days of -3 and 3 cancel out, and the result is 0.
    const Case cases[] = {
        {"weighted", 4, {{100, 2}, {50, 2}}, 75},
        {"all done", 3, {{100, 1}, {100, 1}}, 100},
        {"parent of no days", 0, {{100, 2}, {50, 2}}, 75},
        {"children of no days", 4, {{100, 0}, {50, 0}}, 0},
        {"days out of range", 1, {{100, INT32_MAX}, {100, INT32_MAX}}, 100},
        {"progress out of range", 2, {{INT32_MAX, 1}, {INT32_MIN, 1}}, 50},
        {"negative days", -5, {{60, -3}, {60, 3}}, 0},
    };
    for (const Case& c : cases) {
        CTopic* parent = Root({0, 0, 80, 30});
        // The days are set directly after the dates, because 1 to 4 May would otherwise count as 4
        // days whatever the case asks for.
        Schedule(parent, Date(2007, 5, 1), Date(2007, 5, 4))->body.planDays = c.parentDays;
        for (const auto& [progress, days] : c.children) {
            CNodeSchedule* child = Schedule(Child(parent, {100, 0, 180, 30}), Date(2007, 5, 1), Date(2007, 5, 2));
            child->body.progress = progress;
            child->body.planDays = days;
        }
        EXPECT_EQ(RollUpProgress(parent), c.expected) << c.what;
    }
    EXPECT_EQ(RollUpProgress(nullptr), 0);
}

// The roll-up climbs from the task's parent and stops below the central topic. An ancestor without
// a schedule gets one and an "added" record; one that has a schedule is widened and gets a
// "changed" record.
TEST_F(NodeSchedule, ANewScheduleRollsUpToEveryAncestorButTheCentralTopic)
{
    CTopic* central = Root({0, 0, 80, 30});
    CTopic* depth1 = Child(central, {100, 0, 180, 30});
    CTopic* depth2 = Child(depth1, {200, 0, 280, 30});
    CTopic* depth3 = Child(depth2, {300, 0, 380, 30});
    CNodeSchedule* task = Schedule(depth3, Date(2007, 5, 7), Date(2007, 5, 11));
    CUndoStep step;
    RollUpToAncestors(task, &step);

    EXPECT_EQ(FindNodeSchedule(central), nullptr);
    EXPECT_EQ(Codes(step), (std::vector<uint16_t>{UNDO_SCHEDULE_ADDED, UNDO_SCHEDULE_ADDED}));
    // Records come in climbing order, nearest ancestor first. Each holds the topic's list index
    // and the body as it stands after the roll-up.
    const CTopic* expectedOrder[] = {depth2, depth1};
    for (int32_t i = 0; i < 2; ++i) {
        const auto& record = RecordAs<ScheduleRecord>(*step.RecordAt(i));
        EXPECT_EQ(record.topicIndex, expectedOrder[i]->GetListIndex());
        const CNodeSchedule* summary = FindNodeSchedule(expectedOrder[i]);
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(record.body, summary->body);
        EXPECT_EQ(summary->body.rollUp, 1);
        EXPECT_TRUE(summary->GetPlanStart() == Date(2007, 5, 7) && summary->GetPlanEnd() == Date(2007, 5, 11));
    }
    // The three are the task and its two new summaries; the central topic adds none.
    EXPECT_EQ(CountSubtreeSchedules(central), 3);
    EXPECT_EQ(GetMainBranchIndex(depth3), 0);

    // A second task widens the summaries, which follow their plan with their actual dates.
    CNodeSchedule* later = Schedule(Child(depth2, {300, 40, 380, 70}), Date(2007, 5, 10), Date(2007, 5, 20));
    CUndoStep second;
    RollUpToAncestors(later, &second);
    EXPECT_EQ(Codes(second), (std::vector<uint16_t>{UNDO_SCHEDULE_CHANGED, UNDO_SCHEDULE_CHANGED}));
    const CNodeSchedule* summary = FindNodeSchedule(depth1);
    EXPECT_TRUE(summary->GetPlanStart() == Date(2007, 5, 7) && summary->GetPlanEnd() == Date(2007, 5, 20));
    EXPECT_TRUE(summary->GetActualStart() == Date(2007, 5, 7) && summary->GetActualEnd() == Date(2007, 5, 20));
    // Both end days count: 7 to 20 May is 20 - 7 + 1 = 14 days.
    EXPECT_EQ(summary->body.planDays, 14);
}

// A child that starts before the parent's new plan moves to its start and keeps its length if it
// fits. A longer one is cut to the parent's plan, and one already inside stays as it is.
TEST_F(NodeSchedule, MovingAParentsPlanFitsItsChildrenInsideIt)
{
    CTopic* central = Root({0, 0, 80, 30});
    CTopic* parent = Child(central, {100, 0, 180, 30});
    CNodeSchedule* plan = Schedule(parent, Date(2007, 5, 1), Date(2007, 5, 10));
    CNodeSchedule* fits = Schedule(Child(parent, {200, 0, 280, 30}), Date(2007, 5, 1), Date(2007, 5, 4));
    CNodeSchedule* tooLong = Schedule(Child(parent, {200, 40, 280, 70}), Date(2007, 5, 1), Date(2007, 5, 12));
    CNodeSchedule* inside = Schedule(Child(parent, {200, 80, 280, 110}), Date(2007, 5, 5), Date(2007, 5, 6));
    // A scheduled grandchild under a child without a schedule is neither spanned nor fitted.
    CTopic* plain = Child(parent, {200, 120, 280, 150});
    CNodeSchedule* hidden = Schedule(Child(plain, {300, 120, 380, 150}), Date(2007, 4, 1), Date(2007, 4, 2));

    // The parent's new plan, 4 to 13 May, has to be set first, because the shift fits the children
    // to the dates it finds there. That is 10 days, fewer than the 12 of tooLong.
    plan->SetPlanStart(Date(2007, 5, 4));
    plan->SetPlanEnd(Date(2007, 5, 13));
    CUndoStep step;
    ShiftSubtreeSchedules(plan, parent, &step, true);
    EXPECT_TRUE(fits->GetPlanStart() == Date(2007, 5, 4) && fits->GetPlanEnd() == Date(2007, 5, 7));
    EXPECT_TRUE(fits->GetActualStart() == Date(2007, 5, 4) && fits->GetActualEnd() == Date(2007, 5, 7));
    EXPECT_EQ(fits->body.planDays, 4);
    EXPECT_TRUE(tooLong->GetPlanStart() == Date(2007, 5, 4) && tooLong->GetPlanEnd() == Date(2007, 5, 13));
    EXPECT_EQ(tooLong->body.planDays, 10);
    EXPECT_TRUE(inside->GetPlanStart() == Date(2007, 5, 5) && inside->GetPlanEnd() == Date(2007, 5, 6));
    EXPECT_TRUE(hidden->GetPlanStart() == Date(2007, 4, 1));
    // Two records for three scheduled children: the one already inside was not changed and leaves
    // none.
    EXPECT_EQ(Codes(step), (std::vector<uint16_t>{UNDO_SCHEDULE_CHANGED, UNDO_SCHEDULE_CHANGED}));

    // Both dates start far from the expected ones, so a span that failed to set them would be
    // noticed.
    CCalendarDate start = Date(2000, 1, 1), end = Date(2000, 1, 1);
    ASSERT_EQ(GetSubtreeSpan(parent, start, end, true), 1);
    EXPECT_TRUE(start == Date(2007, 5, 4) && end == Date(2007, 5, 13));
    // This topic has a schedule but no children, so its own dates do not count and the result is
    // 0.
    EXPECT_EQ(GetSubtreeSpan(plain->ChildAt(0), start, end, true), 0);
}

// The children sit on the calendar's first and last day, and 1 January 1500 is day 1, below the
// lowest number that converts back to a date. Fitting must still bring both onto the parent's
// single day. The parent's stored length of 0 adds a plan with no days to fit into.
TEST_F(NodeSchedule, FittingDatesAtTheCalendarsEndsNeverOverflows)
{
    CTopic* central = Root({0, 0, 80, 30});
    CTopic* parent = Child(central, {100, 0, 180, 30});
    CNodeSchedule* plan = Schedule(parent, Date(2007, 5, 1), Date(2007, 5, 1));
    CNodeSchedule* early = Schedule(Child(parent, {200, 0, 280, 30}), Date(1500, 1, 1), Date(1500, 1, 1));
    CNodeSchedule* late = Schedule(Child(parent, {200, 40, 280, 70}), Date(9999, 12, 31), Date(9999, 12, 31));
    plan->body.planDays = 0;
    ShiftSubtreeSchedules(plan, parent, nullptr, true);
    for (const CNodeSchedule* child : {early, late}) {
        EXPECT_TRUE(child->GetPlanStart() == Date(2007, 5, 1) && child->GetPlanEnd() == Date(2007, 5, 1));
        EXPECT_EQ(child->body.planDays, 1);
    }
    // Recomputing from a child replaces the parent's stored 0 with 1, the length of the children's
    // common day. Passing nullptr for the step does the work without undo records.
    RecalcAncestorSchedules(early, nullptr, true);
    EXPECT_EQ(FindNodeSchedule(parent)->body.planDays, 1);
}

// Deleting with true also removes the schedules below the topic, here the grandchild's. The parent
// then has no scheduled child left, so it stops being a summary but keeps its last dates.
TEST_F(NodeSchedule, DeletingTheOnlyScheduledChildEndsTheParentsSummary)
{
    CTopic* central = Root({0, 0, 80, 30});
    CTopic* parent = Child(central, {100, 0, 180, 30});
    CTopic* child = Child(parent, {200, 0, 280, 30});
    CTopic* grandchild = Child(child, {300, 0, 380, 30});
    CNodeSchedule* summary = Schedule(parent, Date(2007, 5, 1), Date(2007, 5, 10));
    summary->body.rollUp = 1;
    Schedule(grandchild, Date(2007, 5, 2), Date(2007, 5, 3));
    CNodeSchedule* task = Schedule(child, Date(2007, 5, 2), Date(2007, 5, 5));
    // The width is taken while the indicator is present, so removing the schedule must shrink it
    // by exactly the indicator's widening.
    const int32_t width = child->rect.Width();

    CUndoStep step;
    DeleteNodeSchedule(task, true, &step);
    EXPECT_EQ(FindNodeSchedule(child), nullptr);
    EXPECT_EQ(FindNodeSchedule(grandchild), nullptr);
    EXPECT_EQ(child->rect.Width(), width - CTopicBase::kIndicatorWidening);
    EXPECT_EQ(summary->body.rollUp, 0);
    EXPECT_TRUE(summary->GetPlanStart() == Date(2007, 5, 1) && summary->GetPlanEnd() == Date(2007, 5, 10));
    // Undo relies on this order: both removals come first, then the change to the parent.
    EXPECT_EQ(Codes(step), (std::vector<uint16_t>{UNDO_SCHEDULE_REMOVED, UNDO_SCHEDULE_REMOVED, UNDO_SCHEDULE_CHANGED}));
}

// Starting from one task, the recomputation gives each ancestor below the central topic a summary
// of its scheduled children. Two tasks of 2 days at 100 and 50 make (200 + 100) / 4 = 75, and the
// branch above takes 75 from its only child.
TEST_F(NodeSchedule, RecomputingAncestorsSpansTheirSubtreesAndSumsProgress)
{
    CTopic* central = Root({0, 0, 80, 30});
    CTopic* branch = Child(central, {100, 0, 180, 30});
    CTopic* parent = Child(branch, {200, 0, 280, 30});
    CNodeSchedule* first = Schedule(Child(parent, {300, 0, 380, 30}), Date(2007, 5, 1), Date(2007, 5, 2));
    CNodeSchedule* second = Schedule(Child(parent, {300, 40, 380, 70}), Date(2007, 5, 3), Date(2007, 5, 4));
    first->body.progress = 100;
    second->body.progress = 50;
    DocumentFileData document;
    document.style.levelPalette[0] = 0xFF102030; // 0xRRGGBB in the low bytes
    // The view outlives this test's body but the document does not, so the pointer is cleared
    // again at the end.
    view.document = &document;

    CUndoStep step;
    RecalcAncestorSchedules(second, &step, true);
    EXPECT_EQ(Codes(step), (std::vector<uint16_t>{UNDO_SCHEDULE_ADDED, UNDO_SCHEDULE_ADDED}));
    const CNodeSchedule* summary = FindNodeSchedule(parent);
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->GetPlanStart() == Date(2007, 5, 1) && summary->GetPlanEnd() == Date(2007, 5, 4));
    EXPECT_EQ(summary->body.planDays, 4);
    EXPECT_EQ(summary->body.progress, 75);
    // The palette has red in the high byte and the schedule's colour has blue there, so 0x102030
    // turns into 0x302010. The actual colour is 0x40 lighter in each channel: 0x30 becomes 0x70,
    // 0x20 becomes 0x60 and 0x10 becomes 0x50.
    EXPECT_EQ(summary->body.planColour, 0x302010u);
    EXPECT_EQ(summary->body.actualColour, 0x706050u);
    EXPECT_EQ(FindNodeSchedule(branch)->body.progress, 75);
    EXPECT_EQ(FindNodeSchedule(central), nullptr);
    view.document = nullptr;
}

} // namespace
