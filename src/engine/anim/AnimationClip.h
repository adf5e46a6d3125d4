#pragma once
// A short, code-built animation: tracks sampled at a time of the clip, and
// events fired as playback passes them. Clips are shared: one clip may be
// played by many animators at once, so it holds no playback state.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationTracks.h"
#include "engine/anim/TrackTargets.h"

namespace engine
{

class Animator;

class AnimationClip
{
public:
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    void SetLength(float seconds) { length_ = seconds; }
    bool isLooping() const { return loop_; }
    void SetLooping(bool loop) { loop_ = loop; }

    FloatTrack& AddTrack(std::string path, AnimatedProperty property, AnimationCurve curve);
    // Drives the float parameter `parameter` of the animator playing the clip.
    FloatTrack& AddParameterTrack(const std::string& parameter, AnimationCurve curve);
    ColorTrack& AddColorTrack(std::string path, std::vector<ColorKey> keys);
    SpriteTrack& AddSpriteTrack(std::string path, std::vector<SpriteKey> keys);
    // Events are kept ordered by time; ties keep the order they were added in.
    void AddEvent(float time, std::function<void(Animator&)> function, std::string name = "");

    const std::vector<FloatTrack>& floatTracks() const { return floatTracks_; }
    const std::vector<ColorTrack>& colorTracks() const { return colorTracks_; }
    const std::vector<SpriteTrack>& spriteTracks() const { return spriteTracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Writes every track's value at `time` (seconds into the clip) to the
    // objects under `animator`. Targets that are missing are skipped.
    void Sample(float time, Animator& animator) const;

private:
    void SampleFloat(const FloatTrack& track, float time, Animator& animator,
                     const TrackTargets::Target& to) const;

    std::string name_;
    float length_;
    bool loop_;
    std::vector<FloatTrack> floatTracks_;
    std::vector<ColorTrack> colorTracks_;
    std::vector<SpriteTrack> spriteTracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
