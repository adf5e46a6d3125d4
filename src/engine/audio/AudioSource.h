#pragma once
// A component that plays one clip at a time through a mixer group.
// When its object is deactivated (or the component disabled) the sound
// stops and rewinds, as it would if the object were destroyed; playing again
// needs a new Play.
#include "engine/audio/AudioPlayback.h"
#include "engine/core/Component.h"

namespace engine
{

class AudioSource : public Component
{
public:
    const AudioClipPtr& clip() const { return playback_.clip(); }
    void SetClip(AudioClipPtr clip) { playback_.SetClip(std::move(clip)); }
    AudioMixerGroup* outputAudioMixerGroup() const { return playback_.outputAudioMixerGroup(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group)
    {
        playback_.SetOutputAudioMixerGroup(group);
    }
    float volume() const { return playback_.volume(); }
    void SetVolume(float volume) { playback_.SetVolume(volume); }
    bool loop() const { return playback_.loop(); }
    void SetLoop(bool loop) { playback_.SetLoop(loop); }
    float pitch() const { return playback_.pitch(); }
    void SetPitch(float pitch) { playback_.SetPitch(pitch); }

    // Ignored while the source is not active and enabled.
    void Play();
    void Pause() { playback_.Pause(); }
    void UnPause() { playback_.UnPause(); }
    void Stop() { playback_.Stop(); }

    bool isPlaying() const { return playback_.isPlaying(); }
    // Started and then paused (isPlaying is false meanwhile).
    bool isPaused() const { return playback_.isPaused(); }
    float time() const { return playback_.time(); }
    void SetTime(float seconds) { playback_.SetTime(seconds); }

    void OnDisable() override { playback_.Stop(); }

private:
    AudioPlayback playback_;
};

}  // namespace engine
