#include "game/ui/DeactivateNavigationForTransit.h"

#include "engine/core/GameObject.h"
#include "game/ui/GUIController.h"

namespace game
{

void DeactivateNavigationForTransit::OnStateEnter(engine::Animator&,
                                                  const engine::AnimatorStateInfo&, int)
{
    if (auto* gui = engine::FindObjectOfType<GUIController>())
        gui->DeactivateButtons();
}

void DeactivateNavigationForTransit::OnStateExit(engine::Animator&,
                                                 const engine::AnimatorStateInfo&, int)
{
    if (auto* gui = engine::FindObjectOfType<GUIController>())
        gui->ActivateButtons();
}

}  // namespace game
