#pragma once
// Sample-rate conversion for clips, done once when a clip is loaded so the
// mixer only ever plays clips at the device's own rate.
#include "engine/audio/AudioClip.h"

namespace engine
{

class Resampler
{
public:
    // Half the number of filter taps at unity ratio; 16 keeps the passband
    // flat to ~0.9 of Nyquist with the stop band below -80 dB.
    static constexpr int kHalfTaps = 16;

    // A copy of `clip` at `targetRate` (the same clip when rates match).
    // Windowed-sinc (Kaiser), band-limited to the lower of the two Nyquist
    // frequencies so downsampling does not alias.
    static AudioClipPtr Convert(const AudioClipPtr& clip, int targetRate);
    static std::vector<float> Convert(const std::vector<float>& interleaved, int channels,
                                      int sourceRate, int targetRate);
};

}  // namespace engine
