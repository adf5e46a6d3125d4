#include "platform/clock/SystemClockSource.h"

#include <chrono>

namespace platform
{

Ticks SystemClockSource::UtcNow() const
{
    using namespace std::chrono;
    // The system clock counts from 1970-01-01 UTC, as Ticks do.
    return duration_cast<duration<Ticks, std::ratio<1, TicksPerSecond>>>(
               system_clock::now().time_since_epoch())
        .count();
}

}  // namespace platform
