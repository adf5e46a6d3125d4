/*
 * Builds clips either by scaling floats so that the loudest sample lands on 32767 steps, or by
 * taking over ready-made steps with their unit; ToFloats multiplies the steps back.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine
{

AudioClip::AudioClip(std::string name, int frequency, int channels,
                     const std::vector<float>& samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels)
{
    float peak = 0.0f;
    // NaN loses this comparison and leaves the peak alone; an infinity makes the peak infinite, so
    // the default unit stays.
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak > 0.0f && std::isfinite(peak))
        unit_ = peak / 32767.0f;
    // With a peak of 0.5, a sample of 0.5 becomes 32767 steps.
    const float perUnit = 1.0f / unit_;
    pcm_.resize(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        // Non-finite samples (never made on purpose) become silence.
        const float steps = std::isfinite(samples[i]) ? samples[i] * perUnit : 0.0f;
        pcm_[i] = static_cast<std::int16_t>(std::lround(std::clamp(steps, -32767.0f, 32767.0f)));
    }
}

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> pcm,
                     float unit)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels),
      pcm_(std::move(pcm)),
      unit_(unit)
{
}

std::vector<float> AudioClip::ToFloats() const
{
    std::vector<float> out(pcm_.size());
    for (std::size_t i = 0; i < pcm_.size(); ++i) out[i] = Sample(i);
    return out;
}

}  // namespace engine
