#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/replay/ReplayFile.h"

namespace game
{

// Walks a recording's records, doing before each frame what they say: the
// time step, the input, focus changes, clock moves, the bot's own steps and
// the scene-load slices of the frame. Records the game's state does not take
// (the tally's start, the screen's size) go to OnOther for the player that
// cares about them.
class ReplayCursor
{
public:
    explicit ReplayCursor(const std::vector<ReplayRecord>& records) : records_(&records) {}
    virtual ~ReplayCursor() = default;
    ReplayCursor(const ReplayCursor&) = default;
    ReplayCursor& operator=(const ReplayCursor&) = default;

    // Applies what comes before the next frame; false at the end.
    bool ToNextFrame();
    // The frame ToNextFrame stopped at is run.
    void TakeFrame() { ++used_; }
    double frameTime() const { return frameTime_; }

protected:
    virtual void OnOther(const ReplayRecord&) {}

private:
    void Apply(const ReplayRecord& r);

    const std::vector<ReplayRecord>* records_;
    std::size_t next_ = 0;
    std::uint64_t used_ = 0;
    double frameTime_ = 1.0 / 60.0;
};

}  // namespace game
