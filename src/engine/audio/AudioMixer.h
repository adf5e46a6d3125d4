#pragma once
// A tree of groups under a root named "Master", addressed by path, with
// exposed float parameters. "MasterVol" is always exposed: the master
// gain in decibels (0 = full, -80 or below = silent).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine
{

class AudioMixer
{
public:
    static constexpr float kSilentDb = -80.0f;

    explicit AudioMixer(std::string name = "Mixer");

    const std::string& name() const { return name_; }
    AudioMixerGroup* root() const { return root_.get(); }

    // Creates the group at `path` and any missing groups above it.
    AudioMixerGroup* AddGroup(const std::string& path);
    // The group whose path equals `path` ("Master" is the root), or null.
    // By view: effects look their group up as they play.
    AudioMixerGroup* FindGroup(std::string_view path) const;
    // Every group whose path equals `path` or lies below it, in tree order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(const std::string& path) const;

    void ExposeParameter(const std::string& name, float value);
    // False when `name` is not exposed (nothing changes then).
    bool SetFloat(const std::string& name, float value);
    bool GetFloat(const std::string& name, float& value) const;

    // Linear master gain from "MasterVol"; it is the root group's volume,
    // so every group's ChainVolume includes it.
    float MasterGain() const { return root_->volume(); }

    static float DecibelsToGain(float db);

private:
    std::string name_;
    std::unique_ptr<AudioMixerGroup> root_;
    std::map<std::string, float> parameters_;
};

using AudioMixerPtr = std::shared_ptr<AudioMixer>;

}  // namespace engine
