#pragma once
// A map with two scheduled tasks under its central topic and its window's schedule row shown, for tests
// that drive the schedule list and the Gantt chart for real.
#include "MapViewTestSupport.h"

#include "app/ChildFrame.h"
#include "model/CommandIds.h"
#include "model/NodeSchedule.h"
#include "model/TextLabel.h"
#include "platform/TextCodec.h"
#include "schedule/PHListView.h"
#include "schedule/PHScheduleView.h"
#include "schedule/ScheduleSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace apptest {

class SchedulePanes : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        // Schedules show their indicator picture from the installation.
        QDir(installDir).mkpath(QStringLiteral("Icons"));
        const QString staged = QFileInfo(StagedModule()).dir().filePath(QStringLiteral("../Icons/schedule.emf"));
        ASSERT_TRUE(QFile::copy(staged, installDir + QStringLiteral("/Icons/schedule.emf")));
        Shell().g_scheduleReport.barType = BARS_ACTUAL;
        Shell().g_scheduleReport.cellHeight = 20;
        Select({root});
        first = InsertWithText(ID_INSERT_CHILD, "First");
        Select({root});
        second = InsertWithText(ID_INSERT_CHILD, "Second");
        ASSERT_TRUE(first && second);
        // Both tasks from today: the first for 5 days, the second for 2.
        Plan(first, 0, 4);
        Plan(second, 1, 2);
        ASSERT_TRUE(Run(ID_SCHEDULE_PANE));
        Flush();
        list = view->GetFrame()->ScheduleListView();
        chart = view->GetFrame()->ScheduleView();
        ASSERT_TRUE(list->isVisible() && chart->isVisible());
    }

    static CNodeSchedule* Plan(CTopic* topic, int32_t fromDay, int32_t toDay)
    {
        EXPECT_EQ(topic->AddScheduleIndicator(), 1);
        CNodeSchedule* schedule = FindNodeSchedule(topic);
        const CCalendarDate today = CCalendarDate::GetToday();
        schedule->SetPlanStart(today + fromDay);
        schedule->SetPlanEnd(today + toDay);
        schedule->SetActualStart(today + fromDay);
        schedule->SetActualEnd(today + toDay);
        schedule->body.planDays = toDay - fromDay + 1;
        return schedule;
    }
    static void Label(CTopic* topic, const char* text)
    {
        topic->GetLabel()->SetText(tw::ToAnsi(QString::fromUtf8(text)));
    }
    // The middle of the topic's actual bar in the chart.
    QPoint BarMiddle(const CTopic* topic) const
    {
        const tw::Rect bar = chart->GetRowBarRects(topic).actual;
        return {(bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2};
    }

    CTopic* first = nullptr;
    CTopic* second = nullptr;
    CPHListView* list = nullptr;
    CPHScheduleView* chart = nullptr;
};

} // namespace apptest
