#pragma once
// Code attached to a state of an AnimatorController. A controller is shared
// by every animator that runs it, and so are its behaviours: keep per-object
// state out of them and work through the Animator passed in.
#include "engine/anim/AnimatorStateInfo.h"

namespace engine
{

class Animator;

class StateMachineBehaviour
{
public:
    virtual ~StateMachineBehaviour() = default;
    // Once when the state becomes current on `layerIndex`.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*info*/,
                              int /*layerIndex*/)
    {
    }
    // Every evaluation while the state is current, after its clip is sampled.
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*info*/,
                               int /*layerIndex*/)
    {
    }
    // Once when the state stops being current (a transition or Play).
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*info*/,
                             int /*layerIndex*/)
    {
    }
};

}  // namespace engine
