/*
 * Turns dates into a running count of days, with 1 January 1500 as day 1, so that weekdays, spans,
 * comparisons and moves become integer arithmetic. A move takes the day number, shifts it and
 * converts it back, writing the record only when the result is within range. Parsing the
 * fixed-width text does no range checks; DateTextIsValid is the separate test for that. The class
 * at the end wraps the free functions, mostly by changing a copy. The one piece of shared state is
 * the replaceable clock, which DateGetCurrent reads and every default-constructed CCalendarDate
 * therefore reads too.
 */
#include "model/CalendarDate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr int32_t kFirstLeapYear = 1500;
constexpr int32_t kLastLeapYear = 3000;
constexpr int32_t kCommonYearDays = 365;
constexpr int32_t kDaysPerWeek = 7;
constexpr int32_t kTextLength = 15;
constexpr size_t kFormattedLimit = 259;
constexpr int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The function-local static is built on first use, so the clock can be set or read even while
// other files' globals are still being initialised.
CalendarClock& Clock()
{
    static CalendarClock clock;
    return clock;
}

int32_t YearLength(int64_t year)
{
    // The range test comes before the cast, so a 64-bit year is narrowed only when it is known to
    // fit.
    return year >= kFirstLeapYear && year <= kLastLeapYear && DateIsLeapYear(int32_t(year)) ? 366 : 365;
}

// Leap years from first to last inclusive, counted only where the calendar has them.
int64_t LeapYearsBetween(int64_t first, int64_t last)
{
    // Clamping to the leap range also makes an empty range possible: the day of the year asks for
    // year to year - 1, which must count as 0.
    first = std::max<int64_t>(first, kFirstLeapYear);
    last = std::min<int64_t>(last, kLastLeapYear);
    if (first > last)
        return 0;
    // Leap years from year 1 to n by the Gregorian rule; the difference of two such counts gives a
    // range. For 1500 to 2023 that is 490 - 363 = 127.
    const auto upTo = [](int64_t n) { return n / 4 - n / 100 + n / 400; };
    return upTo(last) - upTo(first - 1);
}

int32_t Saturate(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

int64_t DayNumber(const DateTimeRec& date)
{
    return DateToDayNumber(kCalendarBaseYear, date.year, date.month, date.day);
}

// Moves the date to a day number, keeping its flag; the time becomes 00:00:00.
int32_t MoveToDayNumber(DateTimeRec& date, int64_t dayNumber)
{
    // DateFromDayNumber sets the flag to 1, so the caller's flag is saved first and put back only
    // after a successful move.
    const int32_t flag = date.flag;
    if (!DateFromDayNumber(dayNumber, kCalendarBaseYear, date))
        return 0;
    date.flag = flag;
    return 1;
}

// Weeks counted from the week holding the first day, where every Sunday begins a new week.
int32_t WeekNumber(int32_t firstWeekday, int32_t dayIndex)
{
    // Takes off the days of the partial first week, which is added back as one week below. In a
    // year starting on Monday (1), day 6 leaves 0 and gives week 1, while day 7, the first Sunday,
    // leaves 1 and gives week 2. When the first day is a Sunday there is no partial week and the
    // division rounded up is enough.
    if (firstWeekday > 0)
        dayIndex = std::max(0, dayIndex - (kDaysPerWeek - firstWeekday));
    return dayIndex / kDaysPerWeek + (dayIndex % kDaysPerWeek != 0 ? 1 : 0) + (firstWeekday > 0 ? 1 : 0);
}

char Digit(int32_t value)
{
    // The remainder takes the sign of the value, so abs keeps the result between '0' and '9' for
    // negative input.
    return char('0' + std::abs(value % 10));
}

// Keeps only the last two digits: 7 gives "07" and 123 gives "23".
void AppendTwoDigits(std::string& out, int32_t value)
{
    out += Digit(value / 10);
    out += Digit(value);
}

// The value in width digits with blanks in place of leading zeros (the last digit always shows).
void AppendBlankPadded(std::string& out, int32_t value, int32_t width)
{
    std::string digits;
    for (int32_t i = 0; i < width; ++i, value /= 10)
        digits.insert(digits.begin(), Digit(value));
    // Stopping before the last digit makes 0 in width 2 come out as " 0" rather than two blanks.
    for (int32_t i = 0; i + 1 < width && digits[size_t(i)] == '0'; ++i)
        digits[size_t(i)] = ' ';
    out += digits;
}

bool InRange(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

} // namespace

void SetCalendarClock(CalendarClock clock)
{
    Clock() = std::move(clock);
}

DateText DateToText(int32_t year, int32_t month, int32_t day, int32_t flag, int32_t hour, int32_t minute,
                    int32_t second)
{
    DateText text = {};
    // Values too wide for their fields are cut at the text's end rather than written past it.
    std::snprintf(text.data(), text.size(), "%04d%02d%02d%c%02d%02d%02d", year, month, day, flag ? '+' : '-',
                  hour, minute, second);
    return text;
}

int32_t ParseDateField(std::string_view text, int32_t position, int32_t length)
{
    // A negative position has to be refused before the casts to size_t, which would turn it into a
    // huge offset.
    if (position < 0 || length < 1 || text.size() < size_t(position) + size_t(length))
        return 0;
    // Read as strtol reads a number (leading blanks, a sign, then digits up to the first other
    // character), without copying the field: schedules read their dates on every repaint.
    const std::string_view field = text.substr(size_t(position), size_t(length));
    size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    // The sum fits 32 bits for fields of up to nine digits; the date fields read here have two or
    // four. A field without digits gives 0, and "1x" gives 1.
    int32_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        value = value * 10 + (field[i] - '0');
    return negative ? -value : value;
}

void DateRecFromText(const DateText& text, DateTimeRec& out)
{
    // The length is bounded by the array, so text without a terminating zero is not read past its
    // end. Fields beyond a short text become 0.
    const std::string_view view(text.data(), strnlen(text.data(), text.size()));
    out.year = ParseDateField(view, 0, 4);
    out.month = ParseDateField(view, 4, 2);
    out.day = ParseDateField(view, 6, 2);
    out.flag = view.size() > 8 && view[8] == '+' ? 1 : 0;
    out.hour = ParseDateField(view, 9, 2);
    out.minute = ParseDateField(view, 11, 2);
    out.second = ParseDateField(view, 13, 2);
}

DateTimeRec DateFromText(const DateText& text)
{
    DateTimeRec date;
    DateRecFromText(text, date);
    return date;
}

bool DateTextIsValid(const DateText& text)
{
    // Exactly 15 characters are required, so a full array without a terminator, which measures 16,
    // is rejected.
    if (strnlen(text.data(), text.size()) != size_t(kTextLength))
        return false;
    const DateTimeRec date = DateFromText(text);
    // The day's limit depends on the year and month just parsed: "20230229+000000" fails because
    // February 2023 has 28 days.
    return InRange(date.year, kCalendarFirstYear, kCalendarLastYear) && InRange(date.month, 1, 12) &&
           InRange(date.day, 1, DateDaysInMonthOf(date)) && InRange(date.hour, 0, 23) &&
           InRange(date.minute, 0, 59) && InRange(date.second, 0, 59);
}

DateTimeRec DateGetCurrent()
{
    // The user's calendar day: a schedule made in the evening west of Greenwich, or in the morning east
    // of it, must not start on the neighbouring day.
    const QDateTime now = Clock() ? Clock()() : QDateTime::currentDateTime();
    // Date and time are both taken from one reading of the clock, so they cannot fall on different
    // sides of midnight.
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), 1, time.hour(), time.minute(), time.second()};
}

int32_t DateIsLeapYear(int32_t year)
{
    if (year < kFirstLeapYear || year > kLastLeapYear)
        return 0;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0;
}

int64_t DateToDayNumber(int32_t baseYear, int32_t year, int32_t month, int32_t day)
{
    if (year < baseYear)
        return 0;
    // Whole years before this one, at 365 days each plus their leap days. 1 January 2024 is 524 *
    // 365 + 127 + 1 = 191388, which leaves 1 when divided by 7: a Monday.
    int64_t days = int64_t(kCommonYearDays) * (int64_t(year) - baseYear) + LeapYearsBetween(baseYear, int64_t(year) - 1);
    // The cap at 13 bounds the loop for a damaged month. The day is added unchecked, so 31 April
    // counts the same as 1 May.
    for (int32_t m = 1; m < std::min(month, 13); ++m)
        days += DateDaysInMonth(year, m);
    return days + day;
}

int32_t DateFromDayNumber(int64_t dayNumber, int32_t baseYear, DateTimeRec& out)
{
    // The earliest day that can be reached from base year 1500 is therefore 31 December 1500, day
    // 365.
    if (dayNumber < kCommonYearDays)
        return 0;
    int64_t year = baseYear;
    int64_t rest = dayNumber;
    for (;;) {
        // rest is the day within the current year, counted from 1, and is reduced as whole years
        // are passed.
        if (year < kFirstLeapYear || year > kLastLeapYear) {
            // Outside the leap years every year is as long: take the whole run at once.
            int64_t run = (rest - 1) / kCommonYearDays;
            // A run starting before the leap years stops at the first of them, where years must be
            // measured one by one.
            if (year < kFirstLeapYear)
                run = std::min<int64_t>(run, kFirstLeapYear - year);
            if (run == 0)
                break;
            year += run;
            rest -= run * kCommonYearDays;
        } else {
            const int32_t length = YearLength(year);
            if (rest <= length)
                break;
            rest -= length;
            ++year;
        }
        if (year > kCalendarLastYear)
            return 0;
    }
    // Still needed after the loop for a base year beyond the last year, when the first pass can
    // break out at once.
    if (year > kCalendarLastYear)
        return 0;
    int32_t month = 1;
    // rest is no larger than the year's length here, so the loop ends by December.
    while (rest > DateDaysInMonth(int32_t(year), month)) {
        rest -= DateDaysInMonth(int32_t(year), month);
        ++month;
    }
    out = {int32_t(year), month, int32_t(rest), 1, 0, 0, 0};
    return 1;
}

int32_t DateQuarter(const DateTimeRec& date)
{
    if (date.month < 0 || date.month > 12)
        return -1;
    return date.month <= 3 ? 1 : (date.month - 1) / 3 + 1;
}

int32_t DateDayOfYear(const DateTimeRec& date)
{
    // Using the date's own year as the base makes 1 January day 1; 1 March 2024 is 31 + 29 + 1 =
    // 61.
    return Saturate(DateToDayNumber(date.year, date.year, date.month, date.day));
}

int32_t DateDaysInMonth(int32_t year, int32_t month)
{
    if (month < 1 || month > 12)
        return 0;
    return kMonthDays[month - 1] + (month == 2 ? DateIsLeapYear(year) : 0);
}

int32_t DateDaysInMonthOf(const DateTimeRec& date)
{
    return DateDaysInMonth(date.year, date.month);
}

int32_t DateDayOfWeek(const DateTimeRec& date)
{
    // Sunday is 0 and Saturday 6. The second remainder keeps the result in that range when the day
    // number is negative.
    return int32_t(((DayNumber(date) % kDaysPerWeek) + kDaysPerWeek) % kDaysPerWeek);
}

int32_t DateWeekOfYear(const DateTimeRec& date)
{
    const DateTimeRec first = {date.year, 1, 1, 1, 0, 0, 0};
    return WeekNumber(DateDayOfWeek(first), DateDayOfYear(date));
}

int32_t DateWeekOfMonth(const DateTimeRec& date)
{
    const DateTimeRec first = {date.year, date.month, 1, 1, 0, 0, 0};
    return WeekNumber(DateDayOfWeek(first), date.day);
}

int32_t DateStartOfWeek(DateTimeRec& date, int32_t weeks)
{
    // Widened to 64 bits before multiplying, so a large week count cannot overflow. Wednesday 3
    // January 2024 is day 191390, remainder 3, and with weeks 0 moves back to Sunday 31 December
    // 2023.
    int64_t day = DayNumber(date) + int64_t(kDaysPerWeek) * weeks;
    day -= ((day % kDaysPerWeek) + kDaysPerWeek) % kDaysPerWeek;
    return MoveToDayNumber(date, day);
}

int32_t DateEndOfWeek(DateTimeRec& date, int32_t weeks)
{
    int64_t day = DayNumber(date) + int64_t(kDaysPerWeek) * weeks;
    day += 6 - ((day % kDaysPerWeek) + kDaysPerWeek) % kDaysPerWeek;
    return MoveToDayNumber(date, day);
}

int32_t DateAddDays(DateTimeRec& date, int32_t days)
{
    // Zero days returns early because MoveToDayNumber would clear the time of day.
    return days == 0 ? 1 : MoveToDayNumber(date, DayNumber(date) + days);
}

int32_t DateSubtractDays(DateTimeRec& date, int32_t days)
{
    return days == 0 ? 1 : MoveToDayNumber(date, DayNumber(date) - int64_t(days));
}

int32_t DateSpanDays(const DateTimeRec& a, const DateTimeRec& b)
{
    const int64_t difference = DayNumber(a) - DayNumber(b);
    // Both ends are counted, so the result is never 0 or -1: one day earlier gives -2.
    return Saturate(difference >= 0 ? difference + 1 : difference - 1);
}

int32_t DateCompare(const DateTimeRec& a, const DateTimeRec& b)
{
    return Saturate(DayNumber(a) - DayNumber(b));
}

std::string DateFormat(std::string_view format, const DateTimeRec& date)
{
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (++i >= format.size())
            break;
        // Looking one character ahead tells "%y" from "%yw" and "%yd", and "%m" from "%mm"; the
        // longer form wins and its extra letter is skipped by a second increment.
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        switch (format[i]) {
        case 'Y':
            AppendTwoDigits(out, date.year / 100);
            AppendTwoDigits(out, date.year % 100);
            break;
        case 'y':
            if (next == 'w') {
                AppendBlankPadded(out, DateWeekOfYear(date), 2);
                ++i;
            } else if (next == 'd') {
                AppendBlankPadded(out, DateDayOfYear(date), 3);
                ++i;
            } else {
                AppendTwoDigits(out, date.year % 100);
            }
            break;
        case 'm':
        case 'd': {
            const int32_t value = format[i] == 'm' ? date.month : date.day;
            if (next == format[i]) {
                AppendTwoDigits(out, value);
                ++i;
            } else {
                AppendBlankPadded(out, value, 2);
            }
            break;
        }
        case 'H':
            AppendTwoDigits(out, date.hour);
            break;
        case 'I':
            // Noon shows as 12, midnight as 00 and 15 hours as 03.
            AppendTwoDigits(out, date.hour == 12 ? 12 : date.hour % 12);
            break;
        case 'M':
            AppendTwoDigits(out, date.minute);
            break;
        case 's':
            AppendTwoDigits(out, date.second);
            break;
        case 'P':
            out += date.hour < 12 ? "AM" : "PM";
            break;
        case 'q':
            out += Digit(DateQuarter(date));
            break;
        case 'w':
            out += Digit(DateWeekOfMonth(date));
            break;
        default: // an unknown conversion writes nothing
            break;
        }
    }
    return out;
}

CCalendarDate::CCalendarDate() : rec(DateGetCurrent()) {}

DateText CCalendarDate::ToText() const
{
    return DateToText(rec.year, rec.month, rec.day, rec.flag, rec.hour, rec.minute, rec.second);
}

// When the move is out of range the returned copy equals the original, time included, and the
// failure is not reported.
CCalendarDate CCalendarDate::StartOfWeek(int32_t weeks) const
{
    CCalendarDate moved(*this);
    DateStartOfWeek(moved.rec, weeks);
    return moved;
}

CCalendarDate CCalendarDate::EndOfWeek(int32_t weeks) const
{
    CCalendarDate moved(*this);
    DateEndOfWeek(moved.rec, weeks);
    return moved;
}

std::string CCalendarDate::Format(std::string_view format) const
{
    std::string text = DateFormat(format, rec);
    if (text.size() > kFormattedLimit)
        text.resize(kFormattedLimit);
    return text;
}

CCalendarDate CCalendarDate::GetNow()
{
    return CCalendarDate();
}

CCalendarDate CCalendarDate::GetToday()
{
    CCalendarDate today;
    today.rec.hour = today.rec.minute = today.rec.second = 0;
    return today;
}

// Comparisons ignore the time, so this equals GetToday on the same day; the difference shows only
// in the record and its text.
CCalendarDate CCalendarDate::GetTodayEnd()
{
    CCalendarDate today;
    today.rec.hour = 23;
    today.rec.minute = today.rec.second = 59;
    return today;
}

CCalendarDate DatePlusDays(const CCalendarDate& date, int32_t days)
{
    CCalendarDate moved(date);
    moved.AddDays(days);
    return moved;
}

CCalendarDate DateMinusDays(const CCalendarDate& date, int32_t days)
{
    CCalendarDate moved(date);
    moved.SubtractDays(days);
    return moved;
}

int32_t DateSpanDaysOf(const CCalendarDate& a, const CCalendarDate& b)
{
    return DateSpanDays(a.rec, b.rec);
}
