#pragma once
// The audio device and the mixer loop. There is no audio thread: the main
// thread mixes once per frame and queues the result with SDL_QueueAudio.
//
// Use from the app:
//   AudioSystem::Instance().Init(headless, 48000);  // once, after SDL_Init
//   AudioSystem::Instance().SetCaptureFile(path);   // optional, --audio-out
//   ... every frame, after routines and LateUpdate:
//   AudioSystem::Instance().Mix(Time::unscaledDeltaTime());
//   ... on exit:
//   AudioSystem::Instance().Shutdown();
//
// Mix renders exactly the frames the frame clock owes: the unscaled frame
// time times the device rate, the fractional frame carried to the next call,
// so a long run never drifts from the clock. Without a device (headless, no
// audio subsystem, or opening failed) the same mixing runs and is dropped
// (or captured): sources advance and end on time either way.
//
// The device is opened at the rate it prefers near `preferredRate` and SDL is
// never asked to resample; clips are converted to sampleRate() once with
// Load() (clips synthesised at sampleRate() need no conversion).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MasterLimiter.h"
#include "engine/audio/WavWriter.h"

namespace engine
{

class AudioPlayback;

class AudioSystem
{
public:
    static constexpr int kDefaultRate = 48000;
    static constexpr int kChannels = 2;
    // Mixing happens in blocks of at most this many frames (preallocated).
    static constexpr int kBlockFrames = 4096;
    // Queue bounds for a real device, in seconds: never let the queue grow
    // past the maximum (the frame clock ran ahead of the device), and refill
    // a small lead of silence after an underrun (a long hitch).
    static constexpr float kMaxQueuedSeconds = 0.2f;
    static constexpr float kLeadSeconds = 0.05f;

    static AudioSystem& Instance();

    // Opens the default output device unless `headless`. Returns true when a
    // device is open; false means silent mixing at `preferredRate`.
    bool Init(bool headless, int preferredRate = kDefaultRate);
    // Closes the device and finalises the capture file. False, with one log
    // line, when some of the capture could not be written.
    bool Shutdown();
    // Mixes and queues the frames owed for `unscaledDeltaTime` seconds.
    void Mix(float unscaledDeltaTime);

    int sampleRate() const { return rate_; }
    bool hasDevice() const { return device_ != 0; }
    // Frames mixed since Init.
    std::int64_t framesMixed() const { return framesMixed_; }

    // Writes everything mixed from now on to a 16-bit stereo WAV at
    // sampleRate(). Before Init the file is opened by Init (at the final
    // rate). False when the file cannot be created.
    bool SetCaptureFile(const std::string& path);
    // Flushes the capture file's header and data (also done every second).
    void FlushCapture();

    // `clip` converted to sampleRate() (the same pointer when it already is).
    AudioClipPtr Load(const AudioClipPtr& clip) const;

    void Register(AudioPlayback* playback);
    void Unregister(AudioPlayback* playback);
    std::size_t playbackCount() const { return playbacks_.size(); }

    // The limiter on the final mix, off until configured; Shutdown turns it off.
    MasterLimiter& masterLimiter() { return limiter_; }

    // Tests and tools: every mixed block is also appended to `tap`
    // (interleaved stereo); null to stop.
    void SetTap(std::vector<float>* tap) { tap_ = tap; }

private:
    AudioSystem();
    void MixBlock(int frames);
    void OpenDevice(int preferredRate);
    void Queue(const float* data, int frames);
    void OpenPendingCapture();

    int rate_ = kDefaultRate;
    std::uint32_t device_ = 0;
    double owedFrames_ = 0.0;
    std::int64_t framesMixed_ = 0;
    std::int64_t framesSinceFlush_ = 0;
    std::vector<float> block_;
    std::vector<float> silence_;
    std::vector<AudioPlayback*> playbacks_;
    std::vector<float>* tap_ = nullptr;
    MasterLimiter limiter_;
    WavWriter capture_;
    std::string pendingCapture_;
    std::string capturePath_;
    bool initialised_ = false;
};

}  // namespace engine
