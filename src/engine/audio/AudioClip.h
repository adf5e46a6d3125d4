#pragma once
// A decoded or synthesised sound: interleaved float samples in [-1, 1].
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class AudioClip
{
public:
    AudioClip() = default;
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
        : name_(std::move(name)),
          frequency_(frequency),
          channels_(channels),
          samples_(std::move(samples))
    {
    }

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames (one value per channel each).
    int samplesCount() const
    {
        return channels_ > 0 ? static_cast<int>(samples_.size()) / channels_ : 0;
    }
    float length() const
    {
        return frequency_ > 0 ? static_cast<float>(samplesCount()) / frequency_ : 0.0f;
    }
    const std::vector<float>& data() const { return samples_; }
    std::vector<float>& mutableData() { return samples_; }

private:
    std::string name_;
    int frequency_ = 0;
    int channels_ = 1;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
