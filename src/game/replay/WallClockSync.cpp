#include "game/replay/WallClockSync.h"

#include "game/replay/RunRecorder.h"
#include "platform/clock/DeviceClock.h"
#include "platform/clock/SystemClockSource.h"

namespace game
{

WallClockSync::WallClockSync()
    : start_(platform::SystemClockSource().UtcNow()),
      clock_(std::make_unique<platform::FrameClockSource>(start_))
{
    platform::DeviceClock::SetSource(clock_.get());
    engine::Engine::Instance().AddSystem(this);
}

WallClockSync::~WallClockSync()
{
    engine::Engine::Instance().RemoveSystem(this);
    platform::DeviceClock::SetSource(nullptr);
}

void WallClockSync::PreFrame()
{
    const platform::Ticks wall = platform::SystemClockSource().UtcNow();
    const platform::Ticks drift = wall - (clock_->UtcNow() + moved_);
    const auto limit = static_cast<platform::Ticks>(kMaxDrift * platform::TicksPerSecond);
    if (drift < limit && drift > -limit)
        return;
    const double seconds = static_cast<double>(drift) / platform::TicksPerSecond;
    ReplayRecord r;
    r.kind = ReplayRecord::Kind::ClockMove;
    r.seconds = seconds;
    RunRecorder::Note(r);
    const platform::Ticks before = platform::DeviceClock::UtcNow();
    platform::DeviceClock::MoveBy(seconds);
    moved_ += platform::DeviceClock::UtcNow() - before;
}

}  // namespace game
