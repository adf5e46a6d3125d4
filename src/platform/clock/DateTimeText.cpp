/*
 * Writes instants, calendar readings and spans as fixed-form text and reads saved dates back.
 * Formatting prints integer fields piece by piece into a small buffer. ParseUtc trims the spaces,
 * then tries Iso and after it MonthDayYear; both read the time of day through Clock. These readers
 * check the shape of the text and leave most ranges to CivilTime::IsValid, which has to pass
 * before ToTicks is called.
 */
#include "platform/clock/DateTimeText.h"

#include <cstdio>

namespace platform
{
namespace
{
// 9999-12-31T23:59:59.9999999Z: the last instant the text forms can name.
constexpr Ticks kLastTicks = 253402300800LL * TicksPerSecond - 1;

// A cursor over the text being read; every reader fails without moving it on.
struct Reader
{
    // A reference, so the string must outlive the reader; ParseUtc keeps its trimmed copy in a
    // local.
    const std::string& s;
    std::size_t i = 0;

    bool AtEnd() const { return i == s.size(); }
    bool Peek(char c) const { return i < s.size() && s[i] == c; }
    bool Take(char c)
    {
        if (!Peek(c))
            return false;
        ++i;
        return true;
    }
    bool Digit() const { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }
    // Between `minDigits` and `maxDigits` decimal digits.
    bool Number(int minDigits, int maxDigits, int& out)
    {
        int n = 0, value = 0;
        // Stopping at maxDigits keeps adjoining fields apart: in "+0530" the hours take 05 and
        // leave 30 for the minutes. Callers ask for four digits at most, so the value cannot
        // overflow.
        while (n < maxDigits && Digit())
        {
            value = value * 10 + (s[i++] - '0');
            ++n;
        }
        out = value;
        return n >= minDigits;
    }
    void SkipSpaces()
    {
        while (Peek(' ')) ++i;
    }
};

// ".fffffff" as ticks: up to seven digits count, any further ones are dropped.
bool Fraction(Reader& r, int& ticks)
{
    ticks = 0;
    // No separator means a whole second, which is a success with zero ticks.
    if (!r.Take('.') && !r.Take(','))
        return true;
    int digits = 0;
    // A separator must be followed by at least one digit, so "08:05:09." is refused.
    if (!r.Digit())
        return false;
    while (r.Digit())
    {
        // The cap keeps the result below one second's 10 000 000 ticks, however many digits
        // follow.
        if (digits < 7)
        {
            ticks = ticks * 10 + (r.s[r.i] - '0');
            ++digits;
        }
        ++r.i;
    }
    // Scales a short fraction up to seven digits: ".5" is read as 5 and becomes 5 000 000 ticks.
    for (; digits < 7; ++digits) ticks *= 10;
    return true;
}

// "Z", "+hh:mm", "+hhmm", "+hh", or nothing (UTC).
bool Zone(Reader& r, int& offsetSeconds)
{
    offsetSeconds = 0;
    if (r.AtEnd() || r.Take('Z') || r.Take('z'))
        return true;
    // Noted before Take moves the cursor past the sign.
    const bool minus = r.Peek('-');
    if (!r.Take('+') && !r.Take('-'))
        return false;
    int hours = 0, minutes = 0;
    if (!r.Number(2, 2, hours))
        return false;
    r.Take(':');
    if (r.Digit() && !r.Number(2, 2, minutes))
        return false;
    // The sign covers hours and minutes together: "-01:30" gives -5400.
    offsetSeconds = (minus ? -1 : 1) * (hours * 3600 + minutes * 60);
    return true;
}

bool Clock(Reader& r, CivilTime& c)
{
    // The && chain runs left to right, so its order is the order of the text, and the first
    // mismatch ends it. An hour may have one digit; minutes and seconds need two.
    return r.Number(1, 2, c.hour) && r.Take(':') && r.Number(2, 2, c.minute) && r.Take(':') &&
           r.Number(2, 2, c.second) && Fraction(r, c.fraction);
}

bool Iso(Reader& r, CivilTime& c)
{
    if (!r.Number(4, 4, c.year) || !r.Take('-') || !r.Number(2, 2, c.month) || !r.Take('-') ||
        !r.Number(2, 2, c.day))
        return false;
    if (!r.Take('T') && !r.Take('t') && !r.Take(' '))
        return false;
    if (!Clock(r, c))
        return false;
    // Lets a space stand before the zone, as in "08:05:09 +01:00".
    r.SkipSpaces();
    // Text left over after the zone makes the whole form fail.
    return Zone(r, c.utcOffsetSeconds) && r.AtEnd();
}

// "M/D/YYYY h:mm:ss" with an optional AM/PM: the general form older saves used.
bool MonthDayYear(Reader& r, CivilTime& c)
{
    if (!r.Number(1, 2, c.month) || !r.Take('/') || !r.Number(1, 2, c.day) || !r.Take('/') ||
        !r.Number(4, 4, c.year))
        return false;
    r.SkipSpaces();
    if (!Clock(r, c))
        return false;
    r.SkipSpaces();
    // With no AM or PM the hour stays as read, on the 24-hour clock.
    if (r.AtEnd())
        return true;
    const bool pm = r.Peek('P') || r.Peek('p');
    if (!r.Take('A') && !r.Take('a') && !r.Take('P') && !r.Take('p'))
        return false;
    if (!r.Take('M') && !r.Take('m'))
        return false;
    // A marked hour must be on the 12-hour dial, so "0:30 AM" and "13:00 PM" are refused.
    if (c.hour < 1 || c.hour > 12)
        return false;
    // The remainder turns 12 into 0 first: 12 AM is 0, 12 PM is 12 and 8 PM is 20.
    c.hour = c.hour % 12 + (pm ? 12 : 0);
    r.SkipSpaces();
    return r.AtEnd();
}

}  // namespace

std::string DateTimeText::ToIso8601Utc(Ticks utc)
{
    return ToIso8601(CivilTime::FromTicks(utc));
}

std::string DateTimeText::ToIso8601(const CivilTime& t)
{
    char text[48];
    // n is the length so far, and the later pieces are written from there. A valid reading needs
    // at most 33 characters: 19 here, 8 for the fraction and 6 for the offset.
    int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month,
                          t.day, t.hour, t.minute, t.second);
    if (t.fraction != 0)
    {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%07d", t.fraction);
        // Cuts trailing zeros but keeps one digit: 2 500 000 ticks print as ".25".
        int length = 7;
        while (length > 1 && digits[length - 1] == '0') --length;
        digits[length] = '\0';
        n += std::snprintf(text + n, sizeof text - n, ".%s", digits);
    }
    if (t.utcOffsetSeconds == 0)
        std::snprintf(text + n, sizeof text - n, "Z");
    else
    {
        // The sign is printed on its own, so the divisions work on a positive number: -5400 gives
        // "-01:30".
        const int offset = t.utcOffsetSeconds < 0 ? -t.utcOffsetSeconds : t.utcOffsetSeconds;
        std::snprintf(text + n, sizeof text - n, "%c%02d:%02d", t.utcOffsetSeconds < 0 ? '-' : '+',
                      offset / 3600, offset / 60 % 60);
    }
    return text;
}

bool DateTimeText::ParseUtc(const std::string& text, Ticks& out)
{
    std::size_t start = 0, end = text.size();
    while (start < end && text[start] == ' ') ++start;
    while (end > start && text[end - 1] == ' ') --end;
    const std::string trimmed = text.substr(start, end - start);
    for (bool (*form)(Reader&, CivilTime&) : {Iso, MonthDayYear})
    {
        // Each form starts with a new reader and a new reading, so a failed attempt leaves nothing
        // behind for the next.
        Reader r{trimmed};
        CivilTime c;
        c.utcOffsetSeconds = 0;
        if (!form(r, c) || !c.IsValid())
            continue;
        // An offset can carry year 1 or 9999 past the calendar's ends; such
        // an instant could not be written back, so it is no real date.
        const Ticks instant = c.ToTicks();
        // For example, midnight on 0001-01-01 at "+01:00" is an hour before MinTicks.
        if (instant < MinTicks || instant > kLastTicks)
            return false;
        out = instant;
        return true;
    }
    return false;
}

std::size_t DateTimeText::FormatTimeSpan(Ticks span, char* out, std::size_t size)
{
    // Without room for even the terminator, out is not touched.
    if (size == 0)
        return 0;
    // Negated in unsigned arithmetic: the most negative span has no positive twin.
    unsigned long long magnitude = static_cast<unsigned long long>(span);
    if (span < 0)
        magnitude = 0ULL - magnitude;
    const unsigned long long perSecond = TicksPerSecond;
    // Days are split off first, so hours stay below 24: a span of -93784 seconds prints as
    // "-1.02:03:04".
    const unsigned long long days = magnitude / (perSecond * 86400);
    const unsigned long long seconds = magnitude % (perSecond * 86400) / perSecond;
    const unsigned long long fraction = magnitude % perSecond;
    char dayPart[24] = "";
    if (days > 0)
        std::snprintf(dayPart, sizeof dayPart, "%llu.", days);
    char fractionPart[16] = "";
    if (fraction != 0)
        std::snprintf(fractionPart, sizeof fractionPart, ".%07llu", fraction);
    const int n =
        std::snprintf(out, size, "%s%s%02llu:%02llu:%02llu%s", span < 0 ? "-" : "", dayPart,
                      seconds / 3600, seconds / 60 % 60, seconds % 60, fractionPart);
    // A failed snprintf leaves an empty string of length 0.
    if (n < 0)
    {
        out[0] = '\0';
        return 0;
    }
    // snprintf returns the length the full text needs; when that does not fit, size - 1 characters
    // were written.
    return static_cast<std::size_t>(n) < size ? static_cast<std::size_t>(n) : size - 1;
}

}  // namespace platform
