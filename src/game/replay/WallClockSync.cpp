#include "game/replay/WallClockSync.h"

#include "game/replay/BestRunWatch.h"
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
    // Measured on the device clock itself, so every move made of it (a
    // catch-up, the way back from watching a run) counts; the offset the
    // launch gave it (--clock-offset) is the player's own.
    // A run being watched keeps the clock its recording says.
    if (const BestRunWatch* watch = BestRunWatch::Instance(); watch && watch->watching())
        return;
    if (!based_)
    {
        based_ = true;
        base_ = platform::DeviceClock::UtcNow() - clock_->UtcNow();
    }
    const platform::Ticks wall = platform::SystemClockSource().UtcNow() + base_;
    const platform::Ticks drift = wall - platform::DeviceClock::UtcNow();
    const auto limit = static_cast<platform::Ticks>(kMaxDrift * platform::TicksPerSecond);
    if (drift < limit && drift > -limit)
        return;
    const double seconds = static_cast<double>(drift) / platform::TicksPerSecond;
    ReplayRecord r;
    r.kind = ReplayRecord::Kind::ClockMove;
    r.seconds = seconds;
    RunRecorder::Note(r);
    platform::DeviceClock::MoveBy(seconds);
}

}  // namespace game
