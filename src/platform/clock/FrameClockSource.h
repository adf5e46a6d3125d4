#pragma once
// The clock of headless runs: the wall clock's reading when the run began,
// advanced by the engine's real (unscaled) time. Headless frames last a fixed
// 1/60 s however fast they are computed, so a countdown on screen moves one
// second per sixty frames and a run repeats the same way every time.
#include "platform/clock/IClockSource.h"

namespace platform
{

class FrameClockSource : public IClockSource
{
public:
    explicit FrameClockSource(Ticks start);
    Ticks UtcNow() const override;

private:
    Ticks start_;
};

}  // namespace platform
