#pragma once
// A calendar clock fixed for the length of a test, so "now" and "today" are known.
#include "model/CalendarDate.h"
#include "model/NodeSchedule.h"
#include "model/ProgramState.h"
#include "platform/ResourceModule.h"
#include "sheet/ScheduleRecords.h"
#include "indicators/IndicatorTestSupport.h"

#include <QDateTime>
#include <QTimeZone>

#include <vector>

namespace schedule_test {

// Fixes the calendar's clock at a wall-clock reading in a zone ahead of UTC by offsetHours.
class FixedClock {
public:
    FixedClock(QDate date, QTime time, int offsetHours = 0)
    {
        const QDateTime now(date, time, QTimeZone(offsetHours * 3600));
        SetCalendarClock([now] { return now; });
    }
    ~FixedClock() { SetCalendarClock({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

// The staged resource module, loaded for the length of a test.
class StagedResources {
public:
    StagedResources()
        : loaded_(tw::LoadResourceModule(QStringLiteral(TW_STAGE_INSTALL_DIR "Languages/") +
                                         tw::ModuleFileName(QStringLiteral("tweavekor.dll"))))
    {
    }
    ~StagedResources() { tw::UnloadResourceModule(); }
    StagedResources(const StagedResources&) = delete;
    StagedResources& operator=(const StagedResources&) = delete;
    bool IsLoaded() const { return loaded_; }

private:
    bool loaded_;
};

inline DateTimeRec Day(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                       int32_t second = 0)
{
    return {year, month, day, 1, hour, minute, second};
}

inline DateText Text(const char* chars)
{
    DateText text = {};
    for (size_t i = 0; chars[i] && i < text.size(); ++i)
        text[i] = chars[i];
    return text;
}

inline CCalendarDate Date(int32_t year, int32_t month, int32_t day)
{
    return CCalendarDate(Day(year, month, day));
}

// Topics that load their schedule pictures from the staged installation, with the clock fixed at
// 3 May 2007 09:41:27.
struct ScheduleFixture : indicator_test::PartsFixture {
    // A new schedule on the topic, planned and done from start to end.
    static CNodeSchedule* Schedule(CTopic* topic, const CCalendarDate& start, const CCalendarDate& end)
    {
        EXPECT_EQ(topic->AddScheduleIndicator(), 1);
        CNodeSchedule* schedule = FindNodeSchedule(topic);
        schedule->SetPlanStart(start);
        schedule->SetPlanEnd(end);
        schedule->SetActualStart(start);
        schedule->SetActualEnd(end);
        schedule->body.planDays = DateSpanDaysOf(end, start);
        return schedule;
    }

    FixedClock clock{QDate(2007, 5, 3), QTime(9, 41, 27)};
};

} // namespace schedule_test
