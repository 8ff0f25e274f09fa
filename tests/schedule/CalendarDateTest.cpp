// The calendar's arithmetic, text form and formatter on the edge cases of its range, with the clock fixed.
#include "ScheduleTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace schedule_test;

namespace {

// Day 1 is 1 January 1500, a Monday, and the weekday is the day number modulo 7 with Sunday as 0:
// 185301 leaves 4, a Thursday. The last row reaches day 0, so this direction still gives numbers
// just below the base year.
TEST(CalendarDate, DayNumbersAndWeekdaysCountFromMonday1January1500)
{
    struct Case {
        DateTimeRec date;
        int64_t dayNumber;
        int32_t weekday;
    };
    const Case cases[] = {
        {Day(1500, 1, 1), 1, 1},      {Day(1500, 12, 31), 365, 1}, {Day(1501, 1, 1), 366, 2},
        {Day(2007, 5, 3), 185301, 4}, {Day(2000, 3, 1), 182682, 3}, {Day(1499, 12, 31), 0, 0},
    };
    for (const Case& c : cases) {
        // The trace value reads as year, month and day, 20070503 for 3 May 2007, so a failing row
        // names itself.
        SCOPED_TRACE(c.date.year * 10000 + c.date.month * 100 + c.date.day);
        EXPECT_EQ(DateToDayNumber(kCalendarBaseYear, c.date.year, c.date.month, c.date.day), c.dayNumber);
        EXPECT_EQ(DateDayOfWeek(c.date), c.weekday);
    }
}

// Inside the range the Gregorian rule holds: 1600 and 2000 are leap years, 1700 and 2100 are not.
// Outside it the answer is 0 even for years that rule would accept, such as 1496, 3004 and 4000.
TEST(CalendarDate, LeapYearsOnlyInsideTheirRange)
{
    struct Case {
        int32_t year;
        int32_t leap;
    };
    const Case cases[] = {{1496, 0}, {1500, 0}, {1504, 1}, {1600, 1}, {1700, 0}, {1800, 0}, {1900, 0},
                          {2000, 1}, {2024, 1}, {2100, 0}, {2996, 1}, {3000, 0}, {3004, 0}, {4000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(DateIsLeapYear(c.year), c.leap);
        EXPECT_EQ(DateDaysInMonth(c.year, 2), 28 + c.leap);
        if (c.year <= kCalendarBaseYear)
            continue; // day arithmetic begins after the first year
        // Stepping over the end of February checks that DateAddDays follows the same leap rule: 28
        // February 3004 goes straight to 1 March.
        DateTimeRec lastOfFebruary = Day(c.year, 2, 28);
        ASSERT_EQ(DateAddDays(lastOfFebruary, 1), 1);
        EXPECT_EQ(lastOfFebruary, c.leap ? Day(c.year, 2, 29) : Day(c.year, 3, 1));
    }
    // A month outside 1 to 12 has 0 days, so no day can fall inside it.
    EXPECT_EQ(DateDaysInMonth(2000, 0), 0);
    EXPECT_EQ(DateDaysInMonth(2000, 13), 0);
}

// Day 365, which is 31 December 1500, is the lowest number that converts back, although
// DateToDayNumber also numbers earlier days. A failed call returns 0 and leaves the caller's date
// as it was, its time included.
TEST(CalendarDate, DayNumbersBackToDatesFailBelowTheFirstYearsEnd)
{
    DateTimeRec date = Day(2007, 5, 3, 10);
    EXPECT_EQ(DateFromDayNumber(364, kCalendarBaseYear, date), 0);
    EXPECT_EQ(date, Day(2007, 5, 3, 10));
    // The date still holds ten o'clock here, so the comparison also shows that a successful
    // conversion resets the time.
    ASSERT_EQ(DateFromDayNumber(365, kCalendarBaseYear, date), 1);
    EXPECT_EQ(date, Day(1500, 12, 31));
    ASSERT_EQ(DateFromDayNumber(185301, kCalendarBaseYear, date), 1);
    EXPECT_EQ(date, Day(2007, 5, 3));
    // Past the leap years every year has 365 days, up to the last year the text form holds.
    const int64_t lastDay = DateToDayNumber(kCalendarBaseYear, 9999, 12, 31);
    ASSERT_EQ(DateFromDayNumber(lastDay, kCalendarBaseYear, date), 1);
    EXPECT_EQ(date, Day(9999, 12, 31));
    // One day more would be 1 January 10000, whose year needs a fifth digit.
    EXPECT_EQ(DateFromDayNumber(lastDay + 1, kCalendarBaseYear, date), 0);
    EXPECT_EQ(date, Day(9999, 12, 31));
}

// A move changes the date in place and returns 1, or returns 0 and changes nothing. Moving by one
// day drops the time of day, while moving by 0 keeps it.
TEST(CalendarDate, DayMovesResetTheTimeAndFailOutsideTheRange)
{
    DateTimeRec date = Day(2007, 5, 3, 15, 30, 12);
    ASSERT_EQ(DateAddDays(date, 0), 1);
    EXPECT_EQ(date, Day(2007, 5, 3, 15, 30, 12));
    ASSERT_EQ(DateAddDays(date, 1), 1);
    EXPECT_EQ(date, Day(2007, 5, 4));
    ASSERT_EQ(DateSubtractDays(date, 4), 1);
    EXPECT_EQ(date, Day(2007, 4, 30));

    struct Case {
        DateTimeRec start;
        int32_t days;
    };
    // Each would leave the calendar's range: the date stays as it was, nothing overflows.
    const Case failing[] = {{Day(1501, 1, 1), -2},
                            {Day(9999, 12, 31), 1},
                            {Day(2007, 5, 3), std::numeric_limits<int32_t>::max()},
                            {Day(2007, 5, 3), std::numeric_limits<int32_t>::min()}};
    for (const Case& c : failing) {
        SCOPED_TRACE(c.days);
        DateTimeRec moved = c.start;
        EXPECT_EQ(DateAddDays(moved, c.days), 0);
        EXPECT_EQ(moved, c.start);
    }
    DateTimeRec earliest = Day(1501, 1, 1);
    // The lowest int32_t has no positive counterpart, so negating the count in 32 bits would
    // overflow. The call has to fail instead.
    EXPECT_EQ(DateSubtractDays(earliest, std::numeric_limits<int32_t>::min()), 0);
    // Day 366 less 1 is 365, the lowest day that converts back. The move by -2 above would reach
    // 364 and fails.
    ASSERT_EQ(DateSubtractDays(earliest, 1), 1);
    EXPECT_EQ(earliest, Day(1500, 12, 31));
}

// Week 1 may be short: 1 January 2003 is a Wednesday, so Sunday the 5th already opens week 2. For
// 31 December 2003, 364 days have passed and 1 January has weekday 3, giving (364 + 3) / 7 + 1 =
// 53 in whole numbers.
TEST(CalendarDate, WeeksBeginOnSunday)
{
    struct Case {
        DateTimeRec date;
        int32_t weekOfYear;
        int32_t weekOfMonth;
    };
    const Case cases[] = {
        {Day(2003, 1, 1), 1, 1},  {Day(2003, 1, 4), 1, 1},  {Day(2003, 1, 5), 2, 2},
        {Day(2003, 12, 31), 53, 5}, {Day(2006, 1, 7), 1, 1}, {Day(2006, 1, 8), 2, 2},
        {Day(2007, 5, 3), 18, 1},  {Day(2007, 5, 6), 19, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.year * 10000 + c.date.month * 100 + c.date.day);
        EXPECT_EQ(DateWeekOfYear(c.date), c.weekOfYear);
        EXPECT_EQ(DateWeekOfMonth(c.date), c.weekOfMonth);
    }

    DateTimeRec start = Day(2007, 5, 3, 9);
    // With the flag cleared beforehand, the result shows that the move to Sunday resets the time
    // but keeps the flag.
    start.flag = 0;
    ASSERT_EQ(DateStartOfWeek(start, 0), 1);
    EXPECT_EQ(start, (DateTimeRec{2007, 4, 29, 0, 0, 0, 0}));
    DateTimeRec end = Day(2007, 5, 3, 9);
    // The second argument counts weeks from the current one. This week's Saturday is 5 May, so 1
    // gives 12 May, and -1 further down gives 28 April.
    ASSERT_EQ(DateEndOfWeek(end, 1), 1);
    EXPECT_EQ(end, Day(2007, 5, 12));
    // The Sunday before 1 January 1501 is day 364, before the calendar's first full year ends.
    DateTimeRec early = Day(1501, 1, 1);
    EXPECT_EQ(DateStartOfWeek(early, 0), 0);
    EXPECT_EQ(early, Day(1501, 1, 1));
    EXPECT_EQ(CCalendarDate(Day(2007, 5, 3)).EndOfWeek(-1).rec, Day(2007, 4, 28));
}

// Month 0 still counts as the first quarter, whereas 13 and -1 give -1.
TEST(CalendarDate, QuartersAndDaysOfTheYear)
{
    const std::pair<int32_t, int32_t> quarters[] = {{0, 1},  {1, 1},  {3, 1},  {4, 2},  {6, 2},  {7, 3},
                                                    {9, 3},  {10, 4}, {12, 4}, {13, -1}, {-1, -1}};
    for (const auto& [month, quarter] : quarters)
        EXPECT_EQ(DateQuarter(Day(2007, month, 1)), quarter) << month;
    EXPECT_EQ(DateDayOfYear(Day(2007, 12, 31)), 365);
    EXPECT_EQ(DateDayOfYear(Day(2000, 12, 31)), 366);
    // 1900 is no leap year, so 1 March is day 31 + 28 + 1 = 60.
    EXPECT_EQ(DateDayOfYear(Day(1900, 3, 1)), 60);
}

// DateCompare is the difference in days, while DateSpanDays counts both end days and so lies one
// further from zero: 3 January against 1 January gives 2 and 3, the reverse -2 and -3. A day
// against itself spans 1, and times of day play no part.
TEST(CalendarDate, SpansAndComparisonsCountWholeDays)
{
    struct Case {
        DateTimeRec a;
        DateTimeRec b;
        int32_t span;
        int32_t compare;
    };
    // The last row covers the whole calendar: 8500 years of 365 days plus 364 leap days make
    // 3102864.
    const Case cases[] = {
        {Day(2007, 1, 1, 23, 59, 59), Day(2007, 1, 1), 1, 0},
        {Day(2007, 1, 3), Day(2007, 1, 1, 18), 3, 2},
        {Day(2007, 1, 1), Day(2007, 1, 3), -3, -2},
        {Day(2001, 1, 1), Day(2000, 1, 1), 367, 366},
        {Day(9999, 12, 31), Day(1500, 1, 1), 3102864, 3102863},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateSpanDays(c.a, c.b), c.span);
        EXPECT_EQ(DateCompare(c.a, c.b), c.compare);
    }
    // Years far outside the range come from damaged data only; the counts saturate instead of wrapping.
    const DateTimeRec far = Day(std::numeric_limits<int32_t>::max(), 12, 31);
    EXPECT_EQ(DateCompare(far, Day(2007, 1, 1)), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(DateSpanDays(Day(2007, 1, 1), far), std::numeric_limits<int32_t>::min());

    const CCalendarDate morning(Day(2007, 5, 3, 8)), evening(Day(2007, 5, 3, 20)), next(Day(2007, 5, 4));
    EXPECT_TRUE(morning == evening);
    EXPECT_FALSE(morning != evening);
    EXPECT_TRUE(morning < next && next > evening && morning <= evening && next >= evening);
    EXPECT_EQ(DateSpanDaysOf(next, morning), 2);
    // Both results are midnight although morning is at eight, because the operators move by days
    // as DateAddDays does.
    EXPECT_EQ((morning + 3).rec, Day(2007, 5, 6));
    EXPECT_EQ((morning - 3).rec, Day(2007, 4, 30));
}

TEST(CalendarDate, FormatterConversions)
{
    struct Case {
        const char* format;
        DateTimeRec date;
        const char* expected;
    };
    const Case cases[] = {
        {"%yd", Day(2007, 2, 5), " 36"},
        {"%yd", Day(2007, 4, 15), "105"},
        {"%yd", Day(2007, 1, 5), "  5"},
        {"%d|%dd", Day(2007, 2, 5), " 5|05"},
        {"%m|%mm", Day(2007, 2, 5), " 2|02"},
        {"%m|%mm", Day(2007, 11, 5), "11|11"},
        {"%I:%M%P", Day(2007, 1, 1, 0, 20), "00:20AM"},
        {"%I:%M%P", Day(2007, 1, 1, 12, 5), "12:05PM"},
        {"%I:%M%P", Day(2007, 1, 1, 13, 0), "01:00PM"},
        {"%H:%M:%s", Day(2007, 1, 1, 9, 5, 7), "09:05:07"},
        {"%Y%mm%dd", Day(2007, 5, 3), "20070503"},
        {"%Y-%m-%d", Day(2007, 5, 3), "2007- 5- 3"},
        {"%y", Day(2007, 5, 3), "07"},
        {"%yw", Day(2003, 1, 5), " 2"},
        {"%yw", Day(2003, 12, 31), "53"},
        {"%Y / %q", Day(2007, 5, 3), "2007 / 2"},
        {"%Y / %w", Day(2007, 5, 6), "2007 / 2"},
        {"a%%b%xc", Day(2007, 5, 3), "abc"},
        {"end%", Day(2007, 5, 3), "end"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateFormat(c.format, c.date), c.expected) << c.format;

    // The result stops at 259 characters, so 41 of these 300 are dropped.
    const std::string longFormat(300, 'x');
    EXPECT_EQ(CCalendarDate(Day(2007, 5, 3)).Format(longFormat).size(), 259u);
}

// The text has fixed columns: four for the year, two each for month and day, one sign, then two
// each for hour, minute and second, 15 characters before the terminator. A plus stands for flag 1
// and a minus for 0, and missing fields read as 0.
TEST(CalendarDate, TextFormReadsBackAndToleratesBlanksAndShortTexts)
{
    const DateText text = DateToText(2007, 5, 3, 1, 10, 15, 0);
    EXPECT_STREQ(text.data(), "20070503+101500");
    EXPECT_EQ(DateFromText(text), Day(2007, 5, 3, 10, 15, 0));

    struct Case {
        const char* text;
        DateTimeRec date;
    };
    // Reading does not check ranges. In the row with x and z the month field "-1" gives -1, the
    // day field "x3" has no leading digit and gives 0, and the hour field "1z" stops at 1.
    const Case cases[] = {
        {"2007 5 3+101500", Day(2007, 5, 3, 10, 15, 0)},
        {"20070503+10150", Day(2007, 5, 3, 10, 15, 0)},
        {"20070503-101530", {2007, 5, 3, 0, 10, 15, 30}},
        {"20070503", {2007, 5, 3, 0, 0, 0, 0}},
        // Fields read as strtol reads them: blanks and a sign first, digits up to anything else.
        {"2007+5\t3+101500", Day(2007, 5, 3, 10, 15, 0)},
        {"2007-1x3+1z1500", {2007, -1, 0, 1, 1, 15, 0}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateFromText(Text(c.text)), c.date) << c.text;

    // Sixteen characters without a terminator are read no further than the field.
    EXPECT_EQ(DateFromText(Text("20070503+1015009")), Day(2007, 5, 3, 10, 15, 0));
    // Values too wide for the fields never write past the text.
    EXPECT_EQ(DateToText(std::numeric_limits<int32_t>::min(), 5, 3, 1, 0, 0, 0).back(), '\0');
}

// This check is stricter than DateFromText: a text one character short can still be read but is
// not valid. It takes all 15 characters, a terminator, a day that exists from 1500 on and an hour
// below 24. A blank may stand for a leading zero.
TEST(CalendarDate, StoredTextsThatDoNotNameARealDateAreInvalid)
{
    const std::pair<const char*, bool> cases[] = {
        {"20070503+101500", true},  {"2007 5 3+101500", true},  {"20000229+000000", true},
        {"19000229+000000", false}, {"20071303+000000", false}, {"20070500+000000", false},
        {"14991231+000000", false}, {"20070503+240000", false}, {"20070503+10150", false},
        {"20070503+1015009", false}, {"", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(DateTextIsValid(Text(text)), valid) << text;
}

// Each clock takes a local date, a local time and the offset from UTC in hours. The inner blocks
// end one clock before the next begins, and both before the final part uses the system's clock.
TEST(CalendarDate, NowAndTodayAreTheUsersLocalCalendarDay)
{
    {
        // Half past midnight in Seoul is still the previous afternoon in UTC.
        FixedClock clock(QDate(2027, 1, 1), QTime(0, 30, 45), 9);
        EXPECT_EQ(DateGetCurrent(), Day(2027, 1, 1, 0, 30, 45));
        EXPECT_EQ(CCalendarDate::GetToday().rec, Day(2027, 1, 1));
        EXPECT_EQ(CCalendarDate::GetTodayEnd().rec, Day(2027, 1, 1, 23, 59, 59));
    }
    {
        // Seven in the evening in New York is already the next day in UTC.
        FixedClock clock(QDate(2026, 12, 31), QTime(19, 0), -5);
        EXPECT_EQ(CCalendarDate::GetNow().rec, Day(2026, 12, 31, 19, 0, 0));
        // A default-constructed CCalendarDate holds the current moment, not an empty date.
        EXPECT_STREQ(CCalendarDate().ToText().data(), "20261231+190000");
    }
    // Without a fixed clock the calendar follows the system's local date.
    const QDate before = QDate::currentDate();
    const DateTimeRec now = DateGetCurrent();
    const QDate after = QDate::currentDate();
    const QDate today(now.year, now.month, now.day);
    EXPECT_TRUE(today == before || today == after);
}

} // namespace
