/*
 * Holds what one state plays and where it can lead, with its names hashed once at construction so
 * that later lookups compare integers.
 */
#include "engine/anim/AnimatorState.h"

#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace engine
{

// The hashes read the member name_, as the parameter has been moved from; this relies on name_
// being declared before them.
AnimatorState::AnimatorState(std::string name, const std::string& layerName,
                             std::shared_ptr<const AnimationClip> clip)
    : name_(std::move(name)),
      nameHash_(Animator::StringToHash(name_)),
      fullPathHash_(Animator::StringToHash(layerName + "." + name_)),
      clip_(std::move(clip))
{
}

float AnimatorState::length() const
{
    // A clip of zero length also counts as one second, so the result is always above zero.
    return clip_ && clip_->length() > 0.0f ? clip_->length() : 1.0f;
}

bool AnimatorState::isLooping() const
{
    return clip_ && clip_->isLooping();
}

void AnimatorState::SetSpeedParameter(const std::string& parameter)
{
    speedParameter_ = parameter;
    // Hash 0 stands for no speed parameter.
    speedParameterHash_ = parameter.empty() ? 0 : Animator::StringToHash(parameter);
}

AnimatorStateTransition& AnimatorState::AddTransition(AnimatorState& destination)
{
    transitions_.push_back(std::make_unique<AnimatorStateTransition>(&destination));
    return *transitions_.back();
}

void AnimatorState::AddStateMachineBehaviour(std::shared_ptr<StateMachineBehaviour> behaviour)
{
    behaviours_.push_back(std::move(behaviour));
}

}  // namespace engine
