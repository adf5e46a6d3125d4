#pragma once
// On the continue offer's countdown state: when the countdown state is left,
// the offer has timed out; the gameplay panel's controller (the nearest one
// above the animated object) ends the run.
#include "engine/anim/StateMachineBehaviour.h"

namespace game
{

class ContinueAnimEnd : public engine::StateMachineBehaviour
{
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info,
                     int layerIndex) override;
};

}  // namespace game
