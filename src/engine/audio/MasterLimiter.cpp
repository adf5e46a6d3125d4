#include "engine/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void MasterLimiter::Configure(float ceilingDb, float releaseSeconds, int sampleRate)
{
    ceiling_ = std::pow(10.0f, ceilingDb / 20.0f);
    const float frames = std::max(1.0f, releaseSeconds * static_cast<float>(sampleRate));
    // A one-pole release: after releaseSeconds about 63 percent of the gap is closed.
    releaseCoef_ = 1.0f - std::exp(-1.0f / frames);
    Reset();
    enabled_ = true;
}

void MasterLimiter::SetEnabled(bool on)
{
    if (on != enabled_)
        Reset();
    enabled_ = on;
}

void MasterLimiter::Reset()
{
    delay_.fill(0.0f);
    needs_.fill(1.0f);
    held_.fill(1.0f);
    heldSum_ = kWindow;
    released_ = 1.0f;
    lastGain_ = 1.0f;
    at_ = 0;
}

float MasterLimiter::Hold(float need)
{
    needs_[at_] = need;
    float least = need;
    // Spelled out, not std::min, which a build made for size (-Os) calls as
    // a function: 64 times an audio frame.
    for (float n : needs_) least = n < least ? n : least;
    // Down at once to what the window needs, back up gently.
    released_ = least < released_ ? least : released_ + (least - released_) * releaseCoef_;
    return released_;
}

void MasterLimiter::Process(float* interleaved, int frames)
{
    if (!enabled_)
        return;
    for (int i = 0; i < frames; ++i)
    {
        float* frame = interleaved + 2 * i;
        const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
        // A peak of 2 under a ceiling of 1 needs a gain of 0.5.
        const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        const float held = Hold(need);
        // Swapping the oldest value for the newest keeps the window's sum without adding it up
        // again for each frame.
        heldSum_ += static_cast<double>(held) - held_[at_];
        held_[at_] = held;
        // The oldest frame of the window leaves now, at the window's average gain.
        const std::size_t out = (at_ + 1) % kWindow;
        const float gain = std::min(1.0f, static_cast<float>(heldSum_ / kWindow));
        const float l = delay_[2 * out];
        const float r = delay_[2 * out + 1];
        delay_[2 * at_] = frame[0];
        delay_[2 * at_ + 1] = frame[1];
        frame[0] = l * gain;
        frame[1] = r * gain;
        lastGain_ = gain;
        at_ = out;
    }
}

}  // namespace engine
