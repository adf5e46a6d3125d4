#pragma once
// A clock that stands still until it is set or moved: tests that need an
// exact instant (one tick past a deadline) use it.
#include "platform/clock/IClockSource.h"

namespace platform
{

class ManualClockSource : public IClockSource
{
public:
    explicit ManualClockSource(Ticks now = 0) : now_(now) {}
    Ticks UtcNow() const override { return now_; }
    void Set(Ticks now) { now_ = now; }
    void Advance(Ticks by) { now_ += by; }

private:
    Ticks now_;
};

}  // namespace platform
