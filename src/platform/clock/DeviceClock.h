#pragma once
// The device's date and time: every date or time of day the game reads comes
// from here (the daily reward, the rate prompt's calendar days, saved-date
// defaults, analytics stamps). Tests and headless runs replace the source or
// move the clock by an offset, as a player who changes the phone's clock
// would; a negative offset sets the clock back.
#include "platform/clock/CivilTime.h"

namespace platform
{

class IClockSource;

class DeviceClock
{
public:
    // Now, UTC, with the offset applied.
    static Ticks UtcNow();
    // Now, on the calendar in UTC and in the device's time zone.
    static CivilTime UtcDateTimeNow();
    static CivilTime LocalNow();
    // An instant on the calendar of the device's time zone (with the zone's
    // offset at that instant, summer time included).
    static CivilTime ToLocal(Ticks utc);

    // Null goes back to the system clock. The source must outlive its use.
    static void SetSource(const IClockSource* source);
    // The source set, or null for the system clock.
    static const IClockSource* CurrentSource() { return source_; }
    static double OffsetSeconds();
    static void SetOffsetSeconds(double seconds);
    // Moves the clock by `seconds` relative to where it is now.
    static void MoveBy(double seconds);
    // The system clock, no offset.
    static void Reset();

private:
    static const IClockSource& Source();
    static inline const IClockSource* source_ = nullptr;
    static inline Ticks offset_ = 0;
};

}  // namespace platform
