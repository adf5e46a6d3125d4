/*
 * While the gameplay panel is not on top, each late update sends the animators of the direct
 * children to their hidden state.
 */
#include "game/ui/BannersUnderPanels.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/ui/GUIController.h"

namespace game
{

// A null controller or no active panel counts as not live.
bool BannersUnderPanels::LivePlayShown(const GUIController* gui)
{
    const engine::GameObject* top = gui ? gui->currentActivePanel.Get() : nullptr;
    return top && top->name() == GUIController::GameplayPanelName;
}

void BannersUnderPanels::LateUpdate()
{
    if (LivePlayShown(GameManager::GUIController()))
        return;
    for (engine::Transform* child : transform().children())
    {
        auto* animator = child->gameObject().GetComponent<engine::Animator>();
        // One already hidden is skipped, so its state is not restarted every frame.
        if (animator && animator->isActiveAndEnabled() &&
            !animator->GetCurrentAnimatorStateInfo(0).IsName(HiddenState))
            animator->Play(HiddenState, 0, 0.0f);
    }
}

}  // namespace game
