/*
 * Grows a layer's states and any-state transitions, each in its own heap allocation, and finds
 * states by hash.
 */
#include "engine/anim/AnimatorControllerLayer.h"

#include <utility>

namespace engine
{

AnimatorState& AnimatorControllerLayer::AddState(std::string name,
                                                 std::shared_ptr<const AnimationClip> clip)
{
    // The layer's name goes into the state's path hash: "Run" in "Base Layer" hashes as "Base
    // Layer.Run".
    states_.push_back(std::make_unique<AnimatorState>(std::move(name), name_, std::move(clip)));
    if (!defaultState_)
        defaultState_ = states_.back().get();
    return *states_.back();
}

// Either hash matches; among states sharing a name, the first added is returned.
AnimatorState* AnimatorControllerLayer::FindState(std::uint32_t hash) const
{
    for (const auto& s : states_)
        if (s->nameHash() == hash || s->fullPathHash() == hash)
            return s.get();
    return nullptr;
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(AnimatorState& destination)
{
    anyStateTransitions_.push_back(std::make_unique<AnimatorStateTransition>(&destination));
    return *anyStateTransitions_.back();
}

}  // namespace engine
