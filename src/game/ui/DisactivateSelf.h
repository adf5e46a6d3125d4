#pragma once
// On a panel's slide-out states: once slid out, the panel is switched off
// and put back in the centre for its next slide in.
#include "engine/anim/StateMachineBehaviour.h"

namespace game
{

class DisactivateSelf : public engine::StateMachineBehaviour
{
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info,
                     int layerIndex) override;
};

}  // namespace game
