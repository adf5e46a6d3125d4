#pragma once
// On a panel's slide states: when the slide ends, "Direction" goes back to 0
// so that the resting state does not start the same slide again. A slide
// asked while this one ran (a move made by the game mid-slide, such as a
// run ending as the shop slides in) keeps its parameters and runs next.
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

namespace game
{

class ResetAnimatorState : public engine::StateMachineBehaviour
{
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info,
                     int layerIndex) override;

    // The slide a panel state plays, from its name ("In_2", "Out_4"); false
    // for any other state.
    static bool SlideOfState(const std::string& name, bool& out, int& direction);
};

}  // namespace game
