/*
 * Appends conditions to a transition, hashing the parameter name up front and returning the
 * transition so calls can be chained.
 */
#include "engine/anim/AnimatorStateTransition.h"

#include "engine/anim/Animator.h"

namespace engine
{

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode,
                                                               float threshold,
                                                               const std::string& parameter)
{
    // The cached index fields keep their defaults, null and -1.
    conditions_.push_back({mode, parameter, Animator::StringToHash(parameter), threshold});
    return *this;
}

}  // namespace engine
