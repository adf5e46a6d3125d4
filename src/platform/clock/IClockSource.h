#pragma once
// Where the device clock reads the current instant from.
#include "platform/clock/CivilTime.h"

namespace platform
{

class IClockSource
{
public:
    virtual ~IClockSource() = default;
    // Now, UTC.
    virtual Ticks UtcNow() const = 0;
};

}  // namespace platform
