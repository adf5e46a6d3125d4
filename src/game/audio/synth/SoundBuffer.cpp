/*
 * Holds interleaved float samples, with channel c of frame f at f * channels + c. Add and Mix sum
 * into what is there, the finishing steps rework the whole buffer in place, and ToClip hands the
 * result to the engine. Times in seconds become frames through this buffer's own rate.
 */
#include "game/audio/synth/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace game
{

SoundBuffer::SoundBuffer(int sampleRate, float seconds, int channels)
    : rate_(sampleRate), channels_(channels < 1 ? 1 : channels)
{
    // At least one frame, so a zero or negative length still gives a valid, silent buffer.
    const int n = std::max(1, static_cast<int>(std::lround(seconds * sampleRate)));
    samples_.assign(static_cast<std::size_t>(n * channels_), 0.0f);
}

void SoundBuffer::Add(int frame, float value)
{
    if (frame < 0 || frame >= frames())
        return;
    for (int c = 0; c < channels_; ++c) At(frame, c) += value;
}

void SoundBuffer::Mix(const SoundBuffer& other, float atSeconds, float gain)
{
    const int offset = static_cast<int>(std::lround(atSeconds * rate_));
    // Limits the overlap at both ends: offset -100 starts reading at frame 100 of the other
    // buffer, and offset 900 in 1000 frames mixes at most 100. Nothing is resampled, so both
    // buffers need the same rate.
    const int n = std::min(other.frames(), frames() - offset);
    for (int i = std::max(0, -offset); i < n; ++i)
        for (int c = 0; c < channels_; ++c)
            At(offset + i, c) +=
                gain * other.At(i, other.channels_ > 1 ? std::min(c, other.channels_ - 1) : 0);
}

float SoundBuffer::Peak() const
{
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

float SoundBuffer::Rms() const
{
    double sum = 0.0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return samples_.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples_.size()));
}

void SoundBuffer::NormalisePeak(float dbfs)
{
    const float peak = Peak();
    // Near-silence is left alone, as dividing by its peak would blow it up. A peak of 0.25 at -6
    // dB gives 0.501 / 0.25, a gain of about 2.
    if (peak > 1e-9f)
        Scale(std::pow(10.0f, dbfs / 20.0f) / peak);
}

void SoundBuffer::Scale(float gain)
{
    for (float& s : samples_) s *= gain;
}

void SoundBuffer::FadeEdges(float fadeInSeconds, float fadeOutSeconds)
{
    const int n = frames();
    // Clamped to the clip's length so the loops stay inside the buffer; where the two fades
    // overlap, their gains multiply.
    const int in = std::min(n, static_cast<int>(fadeInSeconds * rate_));
    const int out = std::min(n, static_cast<int>(fadeOutSeconds * rate_));
    for (int i = 0; i < in; ++i)
    {
        const float g = 0.5f - 0.5f * std::cos(3.14159265f * i / in);
        for (int c = 0; c < channels_; ++c) At(i, c) *= g;
    }
    for (int i = 0; i < out; ++i)
    {
        // Reaches exactly 0 on the last frame.
        const float g = 0.5f - 0.5f * std::cos(3.14159265f * i / out);
        for (int c = 0; c < channels_; ++c) At(n - 1 - i, c) *= g;
    }
}

void SoundBuffer::MakeLoopSeamless(float seconds)
{
    const int n = frames();
    // At most half the clip, so the blended head and the tail it reads never overlap. With 1000
    // frames and x = 100, frames 900 to 999 blend into 0 to 99; frame 899 is then followed by a
    // start that is almost the old frame 900.
    const int x = std::min(n / 2, static_cast<int>(seconds * rate_));
    if (x <= 0)
        return;
    const int keep = n - x;
    for (int i = 0; i < x; ++i)
    {
        // Equal-power cross-fade: the tail fades out over the head's fade-in.
        const float t = (i + 0.5f) / x;
        const float gIn = std::sin(1.5707963f * t);
        const float gOut = std::cos(1.5707963f * t);
        for (int c = 0; c < channels_; ++c) At(i, c) = At(i, c) * gIn + At(keep + i, c) * gOut;
    }
    samples_.resize(static_cast<std::size_t>(keep * channels_));
}

void SoundBuffer::RemoveDc()
{
    for (int c = 0; c < channels_; ++c)
    {
        double sum = 0.0;
        for (int i = 0; i < frames(); ++i) sum += At(i, c);
        const float mean = static_cast<float>(sum / std::max(1, frames()));
        for (int i = 0; i < frames(); ++i) At(i, c) -= mean;
    }
}

engine::AudioClipPtr SoundBuffer::ToClip(const std::string& name) const
{
    return std::make_shared<engine::AudioClip>(name, rate_, channels_, samples_);
}

}  // namespace game
