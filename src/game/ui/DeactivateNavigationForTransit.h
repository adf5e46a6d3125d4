#pragma once
// On a panel's slide states: taps are blocked from the start of the slide to
// its end, so no button can start a second move meanwhile. A move slides two
// panels, which need not start in the same frame: the blocker comes down
// only when the last of them has arrived.
#include "engine/anim/StateMachineBehaviour.h"

namespace game
{

class GUIController;

class DeactivateNavigationForTransit : public engine::StateMachineBehaviour
{
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info,
                      int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info,
                     int layerIndex) override;

    // An active panel of the canvas, other than `except`, is sliding or has a
    // slide asked (its "Direction" is set until the slide ends).
    static bool AnyPanelSliding(const GUIController& gui, const engine::Animator* except);
};

}  // namespace game
