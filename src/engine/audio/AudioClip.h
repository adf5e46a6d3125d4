#pragma once
// A decoded or synthesised sound, held as interleaved 16-bit samples and
// the value of one step: half the memory of floats, and below any sound the
// mixer makes audible (a step is the clip's peak / 32767, so a quiet clip
// keeps its detail). Sample i is pcm()[i] * unit().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class AudioClip
{
public:
    AudioClip() = default;
    // Float samples of any range, rounded to the nearest step.
    AudioClip(std::string name, int frequency, int channels, const std::vector<float>& samples);
    // Samples already in steps of `unit` (a 16-bit file: 1 / 32768).
    AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> pcm,
              float unit);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames (one value per channel each).
    int samplesCount() const
    {
        return channels_ > 0 ? static_cast<int>(pcm_.size()) / channels_ : 0;
    }
    float length() const
    {
        return frequency_ > 0 ? static_cast<float>(samplesCount()) / frequency_ : 0.0f;
    }
    const std::vector<std::int16_t>& pcm() const { return pcm_; }
    float unit() const { return unit_; }
    float Sample(std::size_t i) const { return static_cast<float>(pcm_[i]) * unit_; }
    // Every sample as a float (a copy: for tools and checks, not for mixing).
    std::vector<float> ToFloats() const;

private:
    std::string name_;
    int frequency_ = 0;
    int channels_ = 1;
    std::vector<std::int16_t> pcm_;
    float unit_ = 1.0f / 32768.0f;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
