#pragma once
// A moment as a calendar shows it: date, time of day, the ticks within the
// second and the offset of the zone it is read in. Instants are Ticks: 100 ns
// since 1970-01-01T00:00:00Z, so a 64-bit value reaches from year 1 (the
// minimum date, "never") far past any device's life.
#include <cstdint>

namespace platform
{

using Ticks = std::int64_t;

constexpr Ticks TicksPerSecond = 10'000'000;
constexpr Ticks TicksPerMinute = 60 * TicksPerSecond;
constexpr Ticks TicksPerHour = 60 * TicksPerMinute;
constexpr Ticks TicksPerDay = 24 * TicksPerHour;
// 0001-01-01T00:00:00Z: earlier than any real clock reading.
constexpr Ticks MinTicks = -62135596800LL * TicksPerSecond;

struct CivilTime
{
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int fraction = 0;          // ticks within the second, 0..9 999 999
    int utcOffsetSeconds = 0;  // this zone minus UTC

    // The instant `utc`, read in a zone `utcOffsetSeconds` ahead of UTC.
    static CivilTime FromTicks(Ticks utc, int utcOffsetSeconds = 0);
    // The instant this calendar reading names.
    Ticks ToTicks() const;
    // Days from 1970-01-01 to this reading's date, in its own zone: two
    // readings are on the same calendar day when these are equal.
    std::int64_t DayNumber() const;
    // A real date and time of day (the offset within a day either way).
    bool IsValid() const;
    bool operator==(const CivilTime&) const = default;
};

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day);

}  // namespace platform
