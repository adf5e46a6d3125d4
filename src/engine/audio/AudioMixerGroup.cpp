/*
 * Builds a tree of gain nodes in which each parent owns its children, and a node's path is fixed
 * when it is constructed.
 */
#include "engine/audio/AudioMixerGroup.h"

namespace engine
{

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixerGroup* parent)
    : name_(std::move(name)), parent_(parent)
{
    // Children of the root are addressed without the root's name.
    if (parent_ == nullptr || parent_->parent_ == nullptr)
        path_ = name_;
    else
        path_ = parent_->path_ + "/" + name_;
}

float AudioMixerGroup::ChainVolume() const
{
    float gain = volume_;
    for (const AudioMixerGroup* g = parent_; g != nullptr; g = g->parent_) gain *= g->volume_;
    return gain;
}

AudioMixerGroup* AudioMixerGroup::FindChild(std::string_view name) const
{
    for (const auto& child : children_)
        if (child->name() == name)
            return child.get();
    return nullptr;
}

AudioMixerGroup* AudioMixerGroup::AddChild(const std::string& name)
{
    // Adding a name twice returns the first child, so names stay unique among siblings.
    if (AudioMixerGroup* existing = FindChild(name))
        return existing;
    // Children are held by pointer, so groups handed out earlier stay valid when the vector grows.
    children_.push_back(std::make_unique<AudioMixerGroup>(name, this));
    return children_.back().get();
}

}  // namespace engine
