#pragma once
// On a panel's slide states: taps are blocked from the start of the slide to
// its end, so no button can start a second move meanwhile.
#include "engine/anim/StateMachineBehaviour.h"

namespace game
{

class DeactivateNavigationForTransit : public engine::StateMachineBehaviour
{
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info,
                      int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info,
                     int layerIndex) override;
};

}  // namespace game
