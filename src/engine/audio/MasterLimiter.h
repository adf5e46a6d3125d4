#pragma once
// A look-ahead peak limiter for the final stereo mix: no sample leaves it
// above the ceiling, and below the ceiling it only delays the signal. The
// gain needed by each frame is held over the look-ahead window, eased back
// up with a release, then averaged over the window again; every value in
// that average already allows for the frame leaving the delay line, so the
// output never overshoots and the gain never steps. Fixed-size buffers: no
// allocation while mixing.
#include <array>
#include <cstddef>

namespace engine
{

class MasterLimiter
{
public:
    // Frames of look-ahead (1.3 ms at 48 kHz): the delay it adds.
    static constexpr int kWindow = 64;

    // `ceilingDb` in dBFS (for example -1); `releaseSeconds` is the time the
    // gain takes to come most of the way back after a peak.
    void Configure(float ceilingDb, float releaseSeconds, int sampleRate);
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    float ceiling() const { return ceiling_; }
    // The gain applied to the last frame processed (1 = untouched).
    float lastGain() const { return lastGain_; }

    // Limits `frames` interleaved stereo frames in place.
    void Process(float* interleaved, int frames);
    // Forgets the signal in the delay line (silence, full gain).
    void Reset();

private:
    float Hold(float need);

    bool enabled_ = false;
    float ceiling_ = 1.0f;
    float releaseCoef_ = 0.0f;
    float released_ = 1.0f;
    float lastGain_ = 1.0f;
    std::array<float, 2 * kWindow> delay_{};  // interleaved stereo
    std::array<float, kWindow> needs_{};      // gain each frame needs
    std::array<float, kWindow> held_{};       // after hold and release
    double heldSum_ = kWindow;
    std::size_t at_ = 0;
};

}  // namespace engine
