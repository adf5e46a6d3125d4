#pragma once
// One node of an AudioMixer's group tree. A group's gain applies to every
// source routed to it and to every group below it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class AudioMixerGroup
{
public:
    AudioMixerGroup(std::string name, AudioMixerGroup* parent);

    const std::string& name() const { return name_; }
    // Slash-separated names from the first group below the mixer's root,
    // e.g. "Ambient/Continous/Track01". The root's path is its own name.
    const std::string& path() const { return path_; }
    AudioMixerGroup* parent() const { return parent_; }
    const std::vector<std::unique_ptr<AudioMixerGroup>>& children() const { return children_; }

    // Linear gain of this group alone (1 = unchanged).
    float volume() const { return volume_; }
    void SetVolume(float volume) { volume_ = volume; }
    // Product of the gains from this group up to the root.
    float ChainVolume() const;

    AudioMixerGroup* FindChild(std::string_view name) const;
    AudioMixerGroup* AddChild(const std::string& name);

private:
    std::string name_;
    std::string path_;
    AudioMixerGroup* parent_;
    float volume_ = 1.0f;
    std::vector<std::unique_ptr<AudioMixerGroup>> children_;
};

}  // namespace engine
