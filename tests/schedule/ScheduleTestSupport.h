#pragma once
// A calendar clock fixed for the length of a test, so "now" and "today" are known.
#include "model/CalendarDate.h"

#include <QDateTime>
#include <QTimeZone>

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

} // namespace schedule_test
