#pragma once
// Dates and times as text that reads the same on every device, whatever its
// language: ISO 8601 ("2026-12-25T08:05:09Z"), and the time-span form of
// countdowns. Reading also accepts the forms saved dates had before: the
// same date with a space instead of 'T' and no zone (UTC), and the
// month/day/year general form ("12/25/2026 8:05:09 AM", or 24-hour).
#include <cstddef>
#include <string>

#include "platform/clock/CivilTime.h"

namespace platform
{

class DateTimeText
{
public:
    // UTC with 'Z'; the fraction of the second (up to seven digits, trailing
    // zeros dropped) only when there is one.
    static std::string ToIso8601Utc(Ticks utc);
    // A calendar reading with its zone's offset ("+01:00"; "Z" for UTC).
    static std::string ToIso8601(const CivilTime& time);
    // The instant a saved text names; false (and `out` untouched) when the
    // text is none of the accepted forms or no real date.
    static bool ParseUtc(const std::string& text, Ticks& out);
    // The constant time-span form, "[-][d.]hh:mm:ss[.fffffff]": days only when
    // there are any, the seven fraction digits only when the fraction is not
    // zero. Writes into `out` (no allocation) and returns the length.
    static std::size_t FormatTimeSpan(Ticks span, char* out, std::size_t size);
};

}  // namespace platform
