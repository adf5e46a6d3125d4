#pragma once
// The operating system's wall clock.
#include "platform/clock/IClockSource.h"

namespace platform
{

class SystemClockSource : public IClockSource
{
public:
    Ticks UtcNow() const override;
};

}  // namespace platform
