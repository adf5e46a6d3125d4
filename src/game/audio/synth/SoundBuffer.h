#pragma once
// A clip being synthesised: float samples, mono or stereo, with the
// finishing steps every clip of the bank goes through (fades, peak level,
// seamless loops).
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game
{

class SoundBuffer
{
public:
    SoundBuffer(int sampleRate, float seconds, int channels = 1);

    int rate() const { return rate_; }
    int channels() const { return channels_; }
    int frames() const { return static_cast<int>(samples_.size()) / channels_; }
    float seconds() const { return static_cast<float>(frames()) / rate_; }
    // Time in seconds of frame i.
    float TimeOf(int frame) const { return static_cast<float>(frame) / rate_; }

    float& At(int frame, int channel = 0)
    {
        return samples_[static_cast<std::size_t>(frame * channels_ + channel)];
    }
    float At(int frame, int channel = 0) const
    {
        return samples_[static_cast<std::size_t>(frame * channels_ + channel)];
    }
    // Adds to every channel of the frame.
    void Add(int frame, float value);
    // Mixes `other` in from `atSeconds` (mono into stereo goes to both sides).
    void Mix(const SoundBuffer& other, float atSeconds, float gain = 1.0f);

    float Peak() const;
    float Rms() const;
    // Scales so the highest peak is at `dbfs` (e.g. -1); silence stays silent.
    void NormalisePeak(float dbfs);
    void Scale(float gain);
    // Raised-cosine fades at both ends, so no clip starts or stops with a click.
    void FadeEdges(float fadeInSeconds, float fadeOutSeconds);
    // Cross-fades the last `seconds` into the start and drops them, so the
    // clip loops without a seam.
    void MakeLoopSeamless(float seconds);
    // Removes any DC offset (a DC step is a click at a loop point).
    void RemoveDc();

    engine::AudioClipPtr ToClip(const std::string& name) const;

private:
    int rate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace game
