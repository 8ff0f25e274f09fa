// Pasting topics that carry schedules: their schedules widen the schedules of their new ancestors in a
// step of their own, and the schedule panes show the pasted topic's row.
#include "SchedulePanesSupport.h"

#include <QClipboard>
#include <QGuiApplication>

namespace apptest {
namespace {

class PasteSchedule : public SchedulePanes {
protected:
    CTopic* CopyFirstAndPasteOnto(CTopic* target)
    {
        Select({first});
        EXPECT_TRUE(Run(ID_COPY));
        Select({target});
        steps = sheet->undoSteps.GetSize();
        EXPECT_TRUE(Run(ID_PASTE));
        return target->children.GetSize() > 0 ? target->ChildAt(target->children.GetUpperBound()) : nullptr;
    }

    int32_t steps = 0;
};

TEST_F(PasteSchedule, APastedTaskWidensItsNewParentsScheduleAsAStepOfItsOwn)
{
    const CCalendarDate today = CCalendarDate::GetToday();
    CTopic* pasted = CopyFirstAndPasteOnto(second);
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(FindNodeSchedule(pasted), nullptr);
    // The second task, days 1 to 2, now covers the pasted task's days 0 to 4 as a summary.
    const CNodeSchedule* summary = FindNodeSchedule(second);
    EXPECT_EQ(summary->GetPlanStart(), today);
    EXPECT_EQ(summary->GetPlanEnd(), today + 4);
    EXPECT_EQ(summary->GetActualStart(), today);
    EXPECT_EQ(summary->GetActualEnd(), today + 4);
    EXPECT_EQ(summary->body.rollUp, 1);
    EXPECT_EQ(summary->body.planDays, 5);
    EXPECT_EQ(sheet->undoSteps.GetSize(), steps + 2); // the paste, then the roll-up
    // Both panes show the pasted task's row as the current one.
    EXPECT_TRUE(pasted->IsSelected());
    ASSERT_NE(list->FindRow(pasted), -1);
    EXPECT_EQ(list->GetFocusedRow(), list->FindRow(pasted));
    EXPECT_EQ(chart->GetCurrentRow(), chart->FindRow(pasted));

    // Undo takes the roll-up back first, then the paste.
    ASSERT_TRUE(Run(ID_UNDO));
    EXPECT_EQ(FindNodeSchedule(second)->GetPlanStart(), today + 1);
    EXPECT_EQ(FindNodeSchedule(second)->GetPlanEnd(), today + 2);
    EXPECT_EQ(second->children.GetSize(), 1);
    ASSERT_TRUE(Run(ID_UNDO));
    EXPECT_EQ(second->children.GetSize(), 0);
}

TEST_F(PasteSchedule, AParentWithoutAScheduleGetsASummaryAndAPasteWithoutSchedulesAddsNoStep)
{
    const CCalendarDate today = CCalendarDate::GetToday();
    Select({root});
    CTopic* plain = InsertWithText(ID_INSERT_CHILD, "Plain");
    ASSERT_NE(plain, nullptr);
    CTopic* pasted = CopyFirstAndPasteOnto(plain);
    ASSERT_NE(pasted, nullptr);
    const CNodeSchedule* summary = FindNodeSchedule(plain);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->GetPlanStart(), today);
    EXPECT_EQ(summary->GetPlanEnd(), today + 4);
    EXPECT_EQ(summary->body.rollUp, 1);
    EXPECT_EQ(sheet->undoSteps.GetSize(), steps + 2);
    ASSERT_TRUE(Run(ID_UNDO));
    EXPECT_EQ(FindNodeSchedule(plain), nullptr);

    // Text of another program carries no schedule: the paste is one step.
    QGuiApplication::clipboard()->setText(QStringLiteral("note"));
    Select({plain});
    steps = sheet->undoSteps.GetSize();
    ASSERT_TRUE(Run(ID_PASTE));
    EXPECT_EQ(sheet->undoSteps.GetSize(), steps + 1);
    EXPECT_EQ(FindNodeSchedule(plain), nullptr);
}

} // namespace
} // namespace apptest
