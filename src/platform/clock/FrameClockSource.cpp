/*
 * Adds the engine's unscaled elapsed seconds, rounded to the nearest tick, to a start instant
 * fixed at construction.
 */
#include "platform/clock/FrameClockSource.h"

#include <cmath>

#include "engine/core/Time.h"

namespace platform
{

FrameClockSource::FrameClockSource(Ticks start) : start_(start) {}

Ticks FrameClockSource::UtcNow() const
{
    const double elapsed = engine::Time::unscaledTimeAsDouble();
    return start_ + static_cast<Ticks>(std::llround(elapsed * static_cast<double>(TicksPerSecond)));
}

}  // namespace platform
