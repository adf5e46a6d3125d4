/*
 * Answers what the time is by adding a stored tick offset to the reading of the current source.
 * UtcNow is where the two meet, and the calendar readings are made from it, so a new source or
 * offset shows in all of them. Both are static, so a change lasts until it is replaced or Reset
 * clears it.
 */
#include "platform/clock/DeviceClock.h"

#include <cmath>
#include <ctime>

#include "platform/clock/SystemClockSource.h"

namespace platform
{
namespace
{
Ticks SecondsToTicks(double seconds)
{
    return static_cast<Ticks>(std::llround(seconds * static_cast<double>(TicksPerSecond)));
}

// The zone's offset at an instant: the local calendar reading taken as if it
// were UTC, minus the instant. Plain arithmetic, so it needs no timegm.
int LocalOffsetSeconds(Ticks utc)
{
    // Rounds down before 1970 too: -1 tick gives second -1, where plain division would give 0.
    const Ticks floorSeconds =
        utc >= 0 ? utc / TicksPerSecond : -((-utc + TicksPerSecond - 1) / TicksPerSecond);
    const std::time_t t = static_cast<std::time_t>(floorSeconds);
    std::tm local{};
    // If the system cannot convert the instant, it is read as UTC.
    if (!localtime_r(&t, &local))
        return 0;
    // tm_year counts from 1900 and tm_mon from 0.
    const std::int64_t asUtc =
        DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * 86400 +
        local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return static_cast<int>(asUtc - floorSeconds);
}
}  // namespace

const IClockSource& DeviceClock::Source()
{
    static const SystemClockSource system;
    return source_ ? *source_ : system;
}

Ticks DeviceClock::UtcNow()
{
    return Source().UtcNow() + offset_;
}

CivilTime DeviceClock::UtcDateTimeNow()
{
    return CivilTime::FromTicks(UtcNow());
}

CivilTime DeviceClock::LocalNow()
{
    return ToLocal(UtcNow());
}

CivilTime DeviceClock::ToLocal(Ticks utc)
{
    return CivilTime::FromTicks(utc, LocalOffsetSeconds(utc));
}

void DeviceClock::SetSource(const IClockSource* source)
{
    source_ = source;
}

double DeviceClock::OffsetSeconds()
{
    return static_cast<double>(offset_) / static_cast<double>(TicksPerSecond);
}

void DeviceClock::SetOffsetSeconds(double seconds)
{
    offset_ = SecondsToTicks(seconds);
}

void DeviceClock::MoveBy(double seconds)
{
    // Moves add up: 60 and then -20 leave the clock 40 seconds further on.
    offset_ += SecondsToTicks(seconds);
}

void DeviceClock::Reset()
{
    source_ = nullptr;
    offset_ = 0;
}

}  // namespace platform
