#pragma once
// A way out of a state (or out of any state): taken on the first evaluation
// in which every condition holds and, with an exit time, the state has played
// up to it.
#include <string>
#include <vector>

#include "engine/anim/AnimatorCondition.h"

namespace engine
{

class AnimatorState;

class AnimatorStateTransition
{
public:
    explicit AnimatorStateTransition(AnimatorState* destination) : destination_(destination) {}

    AnimatorState* destinationState() const { return destination_; }

    // Conditions on parameters of the controller, by name; all must hold.
    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold,
                                          const std::string& parameter);
    const std::vector<AnimatorCondition>& conditions() const { return conditions_; }

    // Exit time in normalized time of the source state. Below 1 on a looping
    // clip it is reached once per pass (at that fraction); otherwise it is
    // reached once the normalized time gets there and stays reached.
    bool hasExitTime() const { return hasExitTime_; }
    float exitTime() const { return exitTime_; }
    AnimatorStateTransition& SetExitTime(float normalizedTime)
    {
        hasExitTime_ = true;
        exitTime_ = normalizedTime;
        return *this;
    }
    AnimatorStateTransition& SetHasExitTime(bool value)
    {
        hasExitTime_ = value;
        return *this;
    }

    // Cross-fade length in seconds. Kept for the scene's data; the animator
    // does not blend clips: it switches to the destination at once.
    float duration() const { return duration_; }
    AnimatorStateTransition& SetDuration(float seconds)
    {
        duration_ = seconds;
        return *this;
    }

    // Where the destination starts, in its normalized time.
    float offset() const { return offset_; }
    AnimatorStateTransition& SetOffset(float normalizedTime)
    {
        offset_ = normalizedTime;
        return *this;
    }

    // Any-state transitions only: may the transition restart the state it
    // leads to while that state is current? Off by default, so that a bool
    // condition that stays true does not restart the state every frame.
    bool canTransitionToSelf() const { return canTransitionToSelf_; }
    AnimatorStateTransition& SetCanTransitionToSelf(bool value)
    {
        canTransitionToSelf_ = value;
        return *this;
    }

private:
    AnimatorState* destination_;
    std::vector<AnimatorCondition> conditions_;
    bool hasExitTime_ = false;
    float exitTime_ = 1.0f;
    float duration_ = 0.0f;
    float offset_ = 0.0f;
    bool canTransitionToSelf_ = false;
};

}  // namespace engine
