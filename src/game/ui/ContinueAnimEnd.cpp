/*
 * Forwards the state's exit to the controller, whatever transition caused it; without a controller
 * above, nothing happens.
 */
#include "game/ui/ContinueAnimEnd.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/ui/GamePlayPanelController.h"

namespace game
{

void ContinueAnimEnd::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    if (auto* controller = animator.GetComponentInParent<GamePlayPanelController>())
        controller->ContinueAnimEnded();
}

}  // namespace game
