#pragma once
// The program's own calendar: dates counted in days from 1 January of a base year, leap years only from
// 1500 to 3000, weeks from Sunday to Saturday, a small formatter with conversions of its own, and the
// 15-character text form in which schedules store their dates.
//
// Years run from 1500 to 9999 (the text form holds four digits of year); day arithmetic that would leave
// that range fails and leaves the date as it was, so damaged dates can never overflow a count of days.
#include <QDateTime>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A date and time: year, month 1-12, day 1-31, a flag that is 1 for a date that is set, and the time.
struct DateTimeRec {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t flag = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;

    bool operator==(const DateTimeRec&) const = default;
};

// "YYYYMMDD+HHMMSS" and a terminating zero ("-" in place of "+" when the flag is 0).
using DateText = std::array<char, 16>;

inline constexpr int32_t kCalendarBaseYear = 1500; // 1 January 1500 is day 1 and a Monday
inline constexpr int32_t kCalendarFirstYear = 1500;
inline constexpr int32_t kCalendarLastYear = 9999;

// Where "now" comes from: the user's wall clock, read in the time zone of the value returned (the
// system clock in local time unless a test sets another). An empty function restores the system clock.
using CalendarClock = std::function<QDateTime()>;
void SetCalendarClock(CalendarClock clock);

DateText DateToText(int32_t year, int32_t month, int32_t day, int32_t flag, int32_t hour, int32_t minute,
                    int32_t second);
// The decimal value of length characters from position (leading blanks and a sign allowed); 0 when the
// text is shorter than position + length.
int32_t ParseDateField(std::string_view text, int32_t position, int32_t length);
DateTimeRec DateFromText(const DateText& text);
void DateRecFromText(const DateText& text, DateTimeRec& out);
// True when the text is terminated and names a real date and time within the calendar's years.
bool DateTextIsValid(const DateText& text);

// The user's local date and time, flag 1.
DateTimeRec DateGetCurrent();
int32_t DateIsLeapYear(int32_t year);
// Days from 1 January of the base year (day 1) to the date; 0 when the year precedes the base year.
int64_t DateToDayNumber(int32_t baseYear, int32_t year, int32_t month, int32_t day);
// 1 and {year, month, day, 1, 0, 0, 0}; 0 and the record untouched below day 365 or past the last year.
int32_t DateFromDayNumber(int64_t dayNumber, int32_t baseYear, DateTimeRec& out);
int32_t DateQuarter(const DateTimeRec& date);
int32_t DateDayOfYear(const DateTimeRec& date);
// The month's length; 0 for a month outside 1-12.
int32_t DateDaysInMonth(int32_t year, int32_t month);
int32_t DateDaysInMonthOf(const DateTimeRec& date);
int32_t DateDayOfWeek(const DateTimeRec& date);
int32_t DateWeekOfYear(const DateTimeRec& date);
int32_t DateWeekOfMonth(const DateTimeRec& date);
// Moves the date to the Sunday (Saturday) of the week weeks away, time 00:00:00; 1, or 0 when out of range.
int32_t DateStartOfWeek(DateTimeRec& date, int32_t weeks);
int32_t DateEndOfWeek(DateTimeRec& date, int32_t weeks);
// Moves the date by days, time 00:00:00 (days 0 changes nothing); 1, or 0 when out of range.
int32_t DateAddDays(DateTimeRec& date, int32_t days);
int32_t DateSubtractDays(DateTimeRec& date, int32_t days);
// The signed inclusive count of days from b to a: 1 for the same day, -3 from 3 January to 1 January.
int32_t DateSpanDays(const DateTimeRec& a, const DateTimeRec& b);
// a - b in days; the time and flag do not count.
int32_t DateCompare(const DateTimeRec& a, const DateTimeRec& b);
// The date through a format of the calendar's own conversions (%Y %y %yw %yd %m %mm %d %dd %H %I %M %s
// %P %q %w); any other "%x" writes nothing.
std::string DateFormat(std::string_view format, const DateTimeRec& date);

class CCalendarDate {
public:
    CCalendarDate();
    explicit CCalendarDate(const DateTimeRec& date) : rec(date) {}
    CCalendarDate(const CCalendarDate&) = default;
    CCalendarDate& operator=(const CCalendarDate&) = default;
    virtual ~CCalendarDate() = default;

    void SetFromText(const DateText& text) { DateRecFromText(text, rec); }
    DateText ToText() const;
    CCalendarDate StartOfWeek(int32_t weeks) const;
    CCalendarDate EndOfWeek(int32_t weeks) const;
    // At most 259 characters.
    std::string Format(std::string_view format) const;
    void AddDays(int32_t days) { DateAddDays(rec, days); }
    void SubtractDays(int32_t days) { DateSubtractDays(rec, days); }

    bool operator<(const CCalendarDate& other) const { return DateCompare(rec, other.rec) < 0; }
    bool operator>(const CCalendarDate& other) const { return DateCompare(rec, other.rec) > 0; }
    bool operator<=(const CCalendarDate& other) const { return DateCompare(rec, other.rec) <= 0; }
    bool operator>=(const CCalendarDate& other) const { return DateCompare(rec, other.rec) >= 0; }
    bool operator==(const CCalendarDate& other) const { return DateCompare(rec, other.rec) == 0; }
    bool operator!=(const CCalendarDate& other) const { return DateCompare(rec, other.rec) != 0; }

    // Each reads the clock again: now, today at 00:00:00, today at 23:59:59.
    static CCalendarDate GetNow();
    static CCalendarDate GetToday();
    static CCalendarDate GetTodayEnd();

    DateTimeRec rec;
};

CCalendarDate DatePlusDays(const CCalendarDate& date, int32_t days);
CCalendarDate DateMinusDays(const CCalendarDate& date, int32_t days);
inline CCalendarDate operator+(const CCalendarDate& date, int32_t days) { return DatePlusDays(date, days); }
inline CCalendarDate operator-(const CCalendarDate& date, int32_t days) { return DateMinusDays(date, days); }
int32_t DateSpanDaysOf(const CCalendarDate& a, const CCalendarDate& b);
