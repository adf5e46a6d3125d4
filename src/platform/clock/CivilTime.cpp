/*
 * Converts between ticks and calendar fields with integer arithmetic alone. FromTicks adds the
 * zone offset, splits the sum into whole days and a rest, and hands the days to CivilFromDays;
 * ToTicks goes back through DaysFromCivil and subtracts the offset. Both directions use the same
 * shift of 719468 days, which moves the origin from 1970-01-01 to 0000-03-01.
 */
#include "platform/clock/CivilTime.h"

namespace platform
{
namespace
{
// Floor division: the calendar runs on whole days before 1970 too.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    // C++ division truncates toward zero, so an inexact quotient of mixed signs is lowered by one:
    // -1 / 400 gives 0, then -1.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

bool IsLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The index needs a month of 1 to 12; IsValid tests that first.
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// The date of a day count from 1970-01-01, in 400-year eras of 146097 days
// that start on March 1st, so the leap day falls at the end of each year.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365, giving 0 to 399. The last day of an era,
    // 146096, becomes 145999 and so year 399; without the final term it would be 146000 and give
    // 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0: day 306 gives 1532 / 153 = 10, which is January, and its day
    // works out as 306 - 306 + 1 = 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}
}  // namespace

std::int64_t DaysFromCivil(int year, int month, int day)
{
    // January and February belong to the year that began the March before.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = month > 2 ? month - 3 : month + 9;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilTime CivilTime::FromTicks(Ticks utc, int utcOffsetSeconds)
{
    const Ticks local = utc + static_cast<Ticks>(utcOffsetSeconds) * TicksPerSecond;
    // With floor division the rest is never negative: one tick before 1970 is day -1 at
    // 23:59:59.9999999.
    const std::int64_t days = FloorDiv(local, TicksPerDay);
    Ticks inDay = local - days * TicksPerDay;
    CivilTime c;
    CivilFromDays(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(inDay / TicksPerHour);
    inDay %= TicksPerHour;
    c.minute = static_cast<int>(inDay / TicksPerMinute);
    inDay %= TicksPerMinute;
    c.second = static_cast<int>(inDay / TicksPerSecond);
    c.fraction = static_cast<int>(inDay % TicksPerSecond);
    c.utcOffsetSeconds = utcOffsetSeconds;
    return c;
}

Ticks CivilTime::ToTicks() const
{
    const Ticks seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 +
                          second - utcOffsetSeconds;
    return seconds * TicksPerSecond + fraction;
}

std::int64_t CivilTime::DayNumber() const
{
    return DaysFromCivil(year, month, day);
}

bool CivilTime::IsValid() const
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60 && second >= 0 && second < 60 && fraction >= 0 &&
           fraction < TicksPerSecond && utcOffsetSeconds > -86400 && utcOffsetSeconds < 86400;
}

}  // namespace platform
