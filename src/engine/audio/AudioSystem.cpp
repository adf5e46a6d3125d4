/*
 * Turns elapsed frame time into mixed stereo sound and hands it to an SDL device, a capture file,
 * a tap or nobody. Init must come first, since it settles the rate that block timing, the silent
 * lead, the capture and clip conversion all use. Each Mix call then splits the frames owed into
 * blocks; a block sums the registered playbacks, passes through the limiter and a clamp, and goes
 * out. Shutdown closes the device and the capture, and Init calls it itself when run again.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioPlayback.h"
#include "engine/audio/Resampler.h"
#include "engine/core/Log.h"

namespace engine
{

AudioSystem& AudioSystem::Instance()
{
    static AudioSystem instance;
    return instance;
}

AudioSystem::AudioSystem()
{
    // Holds 4096 * 2 = 8192 floats, so MixBlock can take up to kBlockFrames frames without
    // allocating.
    block_.assign(static_cast<std::size_t>(kBlockFrames * kChannels), 0.0f);
    playbacks_.reserve(64);
}

bool AudioSystem::Init(bool headless, int preferredRate)
{
    if (initialised_)
        Shutdown();
    rate_ = preferredRate > 0 ? preferredRate : kDefaultRate;
    owedFrames_ = 0.0;
    framesMixed_ = 0;
    if (!headless)
        OpenDevice(rate_);
    // Sized after OpenDevice because the device may have changed rate_. The cast comes before the
    // channel count, so the lead is whole frames: 0.05 * 48000 = 2400 frames, 4800 floats.
    silence_.assign(static_cast<std::size_t>(kLeadSeconds * rate_) * kChannels, 0.0f);
    if (!hasDevice())
        Log::Info("Audio: no device, mixing silently at " + std::to_string(rate_) + " Hz");
    // Must be set before the pending capture opens, or SetCaptureFile would only store the path
    // again.
    initialised_ = true;
    OpenPendingCapture();
    return hasDevice();
}

void AudioSystem::OpenDevice(int preferredRate)
{
    // On failure device_ stays 0 and rate_ keeps the preferred value, which leaves Init mixing
    // silently.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::Warning(std::string("Audio: no audio subsystem: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = preferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // Only the rate may change: SDL then converts the format but never resamples.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0)
    {
        Log::Warning(std::string("Audio: cannot open a device: ") + SDL_GetError());
        return;
    }
    rate_ = have.freq;
    Log::Info("Audio: device open at " + std::to_string(rate_) + " Hz (" +
              SDL_GetCurrentAudioDriver() + ")");
    // SDL opens a device paused; queued sound is not played until this call.
    SDL_PauseAudioDevice(device_, 0);
}

bool AudioSystem::Shutdown()
{
    if (device_ != 0)
    {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    const bool wasCapturing = capture_.isOpen();
    capture_.Close();
    // Asked after Close, so a failure while finishing the file counts too. With no capture open
    // the result is true.
    const bool captured = !wasCapturing || capture_.ok();
    // Said once, at the end, where a run's last lines are read: a failure
    // early in a headless run would come while its log is still quiet.
    if (!captured)
        Log::Error("Audio: cannot write the audio capture " + capturePath_ + ": " +
                   capture_.error() + " (the file holds the first " +
                   std::to_string(capture_.framesWritten() / rate_) + " s)");
    limiter_.SetEnabled(false);
    initialised_ = false;
    return captured;
}

bool AudioSystem::SetCaptureFile(const std::string& path)
{
    if (!initialised_)
    {
        // A second call before Init replaces the path. The probe below opens with "wb", so an
        // existing file is emptied at once.
        pendingCapture_ = path;
        // Check now that the file can be made; Init reopens it at the final rate.
        std::FILE* probe = std::fopen(path.c_str(), "wb");
        if (!probe)
            return false;
        std::fclose(probe);
        return true;
    }
    framesSinceFlush_ = 0;
    capturePath_ = path;
    if (!capture_.Open(path, rate_, kChannels))
    {
        Log::Error("Audio: cannot write the audio capture " + path + ": " + capture_.error());
        return false;
    }
    return true;
}

void AudioSystem::OpenPendingCapture()
{
    if (pendingCapture_.empty())
        return;
    std::string path;
    // The swap clears the pending path, so a later Init does not open the same capture again.
    path.swap(pendingCapture_);
    SetCaptureFile(path);
}

void AudioSystem::FlushCapture()
{
    capture_.Flush();
    framesSinceFlush_ = 0;
}

AudioClipPtr AudioSystem::Load(const AudioClipPtr& clip) const
{
    return Resampler::Convert(clip, rate_);
}

void AudioSystem::Register(AudioPlayback* playback)
{
    playbacks_.push_back(playback);
}

// The list holds plain pointers and owns nothing, so a playback must leave it before it is
// destroyed. An unknown pointer is ignored.
void AudioSystem::Unregister(AudioPlayback* playback)
{
    auto it = std::find(playbacks_.begin(), playbacks_.end(), playback);
    if (it != playbacks_.end())
        playbacks_.erase(it);
}

void AudioSystem::Mix(float unscaledDeltaTime)
{
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(unscaledDeltaTime > 0.0f))
        return;
    owedFrames_ += static_cast<double>(unscaledDeltaTime) * rate_;
    int frames = static_cast<int>(std::floor(owedFrames_));
    // The fraction is carried over: at 48000 Hz, 0.0101 s owes 484.8 frames, so 484 are mixed and
    // 0.8 waits; the next such call owes 485.6 and mixes 485.
    owedFrames_ -= frames;
    while (frames > 0)
    {
        const int n = std::min(frames, kBlockFrames);
        MixBlock(n);
        frames -= n;
    }
    if (framesSinceFlush_ >= rate_)
        FlushCapture();
}

void AudioSystem::MixBlock(int frames)
{
    framesMixed_ += frames;
    // With no device, no capture and no tap the samples would be dropped:
    // only move the sounds on, so they still end on time.
    if (device_ == 0 && !capture_.isOpen() && !tap_)
    {
        for (std::size_t i = 0; i < playbacks_.size(); ++i) playbacks_[i]->Advance(frames, rate_);
        return;
    }
    float* out = block_.data();
    // MixInto adds to the buffer, so the last block must be cleared first.
    std::fill(out, out + frames * kChannels, 0.0f);
    // Index loop: a playback never registers or unregisters while mixing.
    for (std::size_t i = 0; i < playbacks_.size(); ++i) playbacks_[i]->MixInto(out, frames, rate_);
    limiter_.Process(out, frames);
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    if (capture_.isOpen())
    {
        capture_.Write(out, frames);
        framesSinceFlush_ += frames;
    }
    if (tap_)
        tap_->insert(tap_->end(), out, out + frames * kChannels);
    if (device_ != 0)
        Queue(out, frames);
}

void AudioSystem::Queue(const float* data, int frames)
{
    const Uint32 bytesPerSecond = static_cast<Uint32>(rate_ * kChannels * sizeof(float));
    const Uint32 queued = SDL_GetQueuedAudioSize(device_);
    // At 48000 Hz a second is 48000 * 2 * 4 = 384000 bytes, so with more than about 76800 waiting
    // the whole block is dropped for the device; the capture and tap already have it.
    if (queued > static_cast<Uint32>(kMaxQueuedSeconds * bytesPerSecond))
        return;
    if (queued == 0)
    {
        // Underrun (or the first block): give the device a little lead.
        SDL_QueueAudio(device_, silence_.data(),
                       static_cast<Uint32>(silence_.size() * sizeof(float)));
    }
    SDL_QueueAudio(device_, data, static_cast<Uint32>(frames * kChannels * sizeof(float)));
}

}  // namespace engine
