/*
 * Keeps a tree of mixer groups under one root and a table of named float parameters. Groups are
 * added and found by slash-separated paths, walked one segment at a time from the root. Parameters
 * are plain stored numbers, except MasterVol, which is also converted from decibels to a gain and
 * set as the root's volume, so both functions that write it must keep the two in step.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine
{
namespace
{
const char kMasterVol[] = "MasterVol";

void CollectBelow(AudioMixerGroup* group, const std::string& path,
                  std::vector<AudioMixerGroup*>& out)
{
    const std::string& p = group->path();
    // The slash after the prefix keeps to whole segments: the path SFX takes in SFX/UI but not
    // SFX2. The size test comes first, so the index is in range.
    bool below =
        p.size() > path.size() && p.compare(0, path.size(), path) == 0 && p[path.size()] == '/';
    if (p == path || below)
        out.push_back(group);
    for (const auto& child : group->children()) CollectBelow(child.get(), path, out);
}
void CollectAll(AudioMixerGroup* group, std::vector<AudioMixerGroup*>& out)
{
    out.push_back(group);
    for (const auto& child : group->children()) CollectAll(child.get(), out);
}
}  // namespace

AudioMixer::AudioMixer(std::string name)
    : name_(std::move(name)), root_(std::make_unique<AudioMixerGroup>("Master", nullptr))
{
    ExposeParameter(kMasterVol, 0.0f);
}

AudioMixerGroup* AudioMixer::AddGroup(const std::string& path)
{
    AudioMixerGroup* group = root_.get();
    std::size_t start = 0;
    while (start <= path.size())
    {
        std::size_t slash = path.find('/', start);
        std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        // Empty segments are skipped, so a//b or a trailing slash adds no nameless group.
        if (end > start)
            group = group->AddChild(path.substr(start, end - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return group;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view path) const
{
    if (path == root_->path())
        return root_.get();
    AudioMixerGroup* group = root_.get();
    std::size_t start = 0;
    while (group != nullptr)
    {
        std::size_t slash = path.find('/', start);
        std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        // Unlike in AddGroup, an empty segment is looked up too; a missing child ends the walk
        // with null.
        group = group->FindChild(path.substr(start, end - start));
        if (slash == std::string_view::npos)
            return group;
        start = slash + 1;
    }
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(const std::string& path) const
{
    std::vector<AudioMixerGroup*> out;
    if (path.empty() || path == root_->path())
    {
        CollectAll(root_.get(), out);
        return out;
    }
    for (const auto& child : root_->children()) CollectBelow(child.get(), path, out);
    return out;
}

void AudioMixer::ExposeParameter(const std::string& name, float value)
{
    parameters_[name] = value;
    if (name == kMasterVol)
        root_->SetVolume(DecibelsToGain(value));
}

bool AudioMixer::SetFloat(const std::string& name, float value)
{
    // Only names already exposed can be set; an unknown one is refused, not created.
    auto it = parameters_.find(name);
    if (it == parameters_.end())
        return false;
    it->second = value;
    if (name == kMasterVol)
        root_->SetVolume(DecibelsToGain(value));
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const
{
    auto it = parameters_.find(name);
    if (it == parameters_.end())
        return false;
    value = it->second;
    return true;
}

// The negated test also sends NaN to silence. Above the limit, 20 dB is a factor of ten: 0 gives
// 1, -20 gives 0.1.
float AudioMixer::DecibelsToGain(float db)
{
    // -80 dB is the mixer's "off": treat it as true silence, not 1e-4.
    if (!(db > kSilentDb))
        return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

}  // namespace engine
