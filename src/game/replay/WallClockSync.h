#pragma once
// The device clock of a window's run: the wall clock at the launch advanced
// by the frames' real time, so a recording of the run replays the same
// dates and times. Frames stop counting while the process is suspended, and
// a frame counts at most a third of a second: once the two clocks are more
// than kMaxDrift apart the device clock catches up in one step, recorded
// like a clock moved by hand.
#include <memory>

#include "engine/core/Engine.h"
#include "platform/clock/FrameClockSource.h"

namespace game
{

class WallClockSync : public engine::EngineSystem
{
public:
    static constexpr double kMaxDrift = 2.0;

    // Installs the frame clock as the device clock's source and follows the wall clock.
    WallClockSync();
    ~WallClockSync() override;
    WallClockSync(const WallClockSync&) = delete;
    WallClockSync& operator=(const WallClockSync&) = delete;

    platform::Ticks start() const { return start_; }
    void PreFrame() override;
    // Before the recorder, so a catch-up lands in the frame it happens in.
    int order() const override { return -3000; }

private:
    platform::Ticks start_;
    std::unique_ptr<platform::FrameClockSource> clock_;
    bool based_ = false;
    platform::Ticks base_ = 0;  // the launch's offset of the device clock
};

}  // namespace game
