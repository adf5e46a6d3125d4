/*
 * Keeps the playing state of one sound and adds its samples to a mix buffer. Construction
 * registers it with AudioSystem, which then calls either MixInto or Advance for each block. Both
 * move position_, a fractional frame index into the clip, by the same step, and both leave the
 * block's target gain in lastGain_ for the next block to ramp from.
 */
#include "engine/audio/AudioPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine
{

AudioPlayback::AudioPlayback()
{
    AudioSystem::Instance().Register(this);
}
AudioPlayback::~AudioPlayback()
{
    AudioSystem::Instance().Unregister(this);
}

void AudioPlayback::SetClip(AudioClipPtr clip)
{
    // Setting the current clip again leaves a running sound undisturbed.
    if (clip == clip_)
        return;
    Stop();
    clip_ = std::move(clip);
}

void AudioPlayback::SetVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioPlayback::Play()
{
    if (!clip_)
        return;
    playing_ = true;
    paused_ = false;
    position_ = 0.0;
    // A negative gain marks that no block came before, so the first one starts at its target
    // instead of ramping from the previous play.
    lastGain_ = -1.0f;
}

void AudioPlayback::Pause()
{
    if (playing_)
        paused_ = true;
}

void AudioPlayback::UnPause()
{
    paused_ = false;
}

void AudioPlayback::Stop()
{
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
}

float AudioPlayback::time() const
{
    if (!clip_ || clip_->frequency() <= 0)
        return 0.0f;
    return static_cast<float>(position_ / clip_->frequency());
}

void AudioPlayback::SetTime(float seconds)
{
    if (!clip_)
        return;
    // At 48000 Hz, 1.5 seconds is frame 72000. The result may equal the length, in which case the
    // next mix ends or wraps the sound.
    position_ = std::clamp(static_cast<double>(seconds) * clip_->frequency(), 0.0,
                           static_cast<double>(clip_->samplesCount()));
}

float AudioPlayback::TargetGain() const
{
    return volume_ * (group_ ? group_->ChainVolume() : 1.0f);
}

void AudioPlayback::MixInto(float* out, int frames, int outRate)
{
    // Playing implies a clip: Play refuses to start without one and SetClip stops before swapping,
    // so the dereference below needs no test.
    if (!isPlaying() || frames <= 0 || outRate <= 0)
        return;
    const AudioClip& clip = *clip_;
    const int channels = clip.channels();
    const std::int64_t length = clip.samplesCount();
    if (length == 0 || channels <= 0)
    {
        Stop();
        return;
    }
    const std::int16_t* data = clip.pcm().data();
    // A mono clip feeds channel 0 to both sides; channels past the second are not read.
    const int right = channels > 1 ? 1 : 0;
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 into 48000 Hz moves 0.91875 each
    // time.
    const double step = static_cast<double>(pitch_) * clip.frequency() / outRate;
    // Ramp the gain across the block so volume changes between frames do not click.
    const float target = TargetGain();
    const float start = lastGain_ < 0.0f ? target : lastGain_;
    const float slope = (target - start) / frames;
    lastGain_ = target;
    // The clip's step folded into the gain: one multiply per sample.
    const float unit = clip.unit();
    for (int i = 0; i < frames; ++i)
    {
        if (position_ >= static_cast<double>(length))
        {
            if (!loop_ || step <= 0.0)
            {
                Stop();
                return;
            }
            // The remainder copes with steps longer than the clip: position 250.5 in a 100-frame
            // clip becomes 50.5.
            position_ = std::fmod(position_, static_cast<double>(length));
        }
        const std::int64_t index = static_cast<std::int64_t>(position_);
        const float frac = static_cast<float>(position_ - static_cast<double>(index));
        std::int64_t next = index + 1;
        // The last frame blends towards the first when looping, for a joined seam, and otherwise
        // with itself, which keeps the read inside the data.
        if (next >= length)
            next = loop_ ? 0 : index;
        const std::int16_t* a = data + index * channels;
        const std::int16_t* b = data + next * channels;
        const float gain = (start + slope * static_cast<float>(i)) * unit;
        // Linear interpolation: position 10.25 takes three quarters of frame 10 and one quarter of
        // frame 11.
        const float l = static_cast<float>(a[0]) + static_cast<float>(b[0] - a[0]) * frac;
        const float r =
            static_cast<float>(a[right]) + static_cast<float>(b[right] - a[right]) * frac;
        out[2 * i] += l * gain;
        out[2 * i + 1] += r * gain;
        position_ += step;
    }
    // A clip that ends exactly at this block's end is done now, not next frame.
    if (!loop_ && position_ >= static_cast<double>(length))
        Stop();
}

void AudioPlayback::Advance(int frames, int outRate)
{
    if (!isPlaying() || frames <= 0 || outRate <= 0)
        return;
    const std::int64_t length = clip_->samplesCount();
    if (length == 0 || clip_->channels() <= 0)
    {
        Stop();
        return;
    }
    const double step = static_cast<double>(pitch_) * clip_->frequency() / outRate;
    // Keeps the gain current while unheard, so the first heard block does not ramp from an old
    // value.
    lastGain_ = TargetGain();
    position_ += step * frames;
    if (position_ < static_cast<double>(length))
        return;
    if (!loop_ || step <= 0.0)
        Stop();
    else
        position_ = std::fmod(position_, static_cast<double>(length));
}

}  // namespace engine
