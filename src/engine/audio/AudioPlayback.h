#pragma once
// The playing state of one sound: what the mixer reads and advances each
// frame. AudioSource (the component) owns one; tools may use it directly.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine
{

class AudioPlayback
{
public:
    // Registers with AudioSystem so the mixer hears it; unregisters on destruction.
    AudioPlayback();
    ~AudioPlayback();
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;

    const AudioClipPtr& clip() const { return clip_; }
    // Changing the clip stops playback (as a new clip starts from its beginning).
    void SetClip(AudioClipPtr clip);
    AudioMixerGroup* outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { group_ = group; }
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch > 0.0f ? pitch : 0.0f; }

    // Starts the clip from its beginning (also when already playing).
    void Play();
    // Keeps the position; UnPause continues from it.
    void Pause();
    void UnPause();
    // Ends playback and rewinds.
    void Stop();

    // Playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Position in seconds of the clip.
    float time() const;
    void SetTime(float seconds);

    // Adds `frames` stereo frames of this sound into `out` at `outRate`,
    // scaled by volume and the group chain; advances the position and
    // stops at the end of a non-looping clip. No allocation.
    void MixInto(float* out, int frames, int outRate);
    // What MixInto does to the position and the state, without the samples:
    // for a mix that nobody hears.
    void Advance(int frames, int outRate);

private:
    float TargetGain() const;

    AudioClipPtr clip_;
    AudioMixerGroup* group_ = nullptr;
    float volume_ = 1.0f;
    bool loop_ = false;
    float pitch_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0.0;   // in clip frames
    float lastGain_ = -1.0f;  // gain at the end of the last mix; <0: none yet
};

}  // namespace engine
