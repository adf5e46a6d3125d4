#pragma once
// On a panel's slide states: when the slide ends, "Direction" goes back to 0
// so that the resting state does not start the same slide again.
#include "engine/anim/StateMachineBehaviour.h"

namespace game
{

class ResetAnimatorState : public engine::StateMachineBehaviour
{
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info,
                     int layerIndex) override;
};

}  // namespace game
