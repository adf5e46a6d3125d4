/*
 * Turns the navigation buttons off when an animator state is entered and on again when it is left,
 * provided no other panel is still sliding.
 */
#include "game/ui/DeactivateNavigationForTransit.h"

#include "engine/anim/Animator.h"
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

void DeactivateNavigationForTransit::OnStateExit(engine::Animator& animator,
                                                 const engine::AnimatorStateInfo&, int)
{
    auto* gui = engine::FindObjectOfType<GUIController>();
    // The animator being left is excluded, since its own Direction may still be non-zero and would
    // keep the buttons off.
    if (gui && !AnyPanelSliding(*gui, &animator))
        gui->ActivateButtons();
}

bool DeactivateNavigationForTransit::AnyPanelSliding(const GUIController& gui,
                                                     const engine::Animator* except)
{
    // Looks only at the controller's direct, active children.
    for (engine::Transform* child : gui.transform().children())
    {
        engine::GameObject& panel = child->gameObject();
        if (!panel.activeInHierarchy())
            continue;
        const auto* animator = panel.GetComponent<engine::Animator>();
        // The parameter is checked before it is read, so animators without a Direction are passed
        // over; any non-zero value counts as sliding.
        if (animator && animator != except && animator->HasParameter("Direction") &&
            animator->GetInteger("Direction") != 0)
            return true;
    }
    return false;
}

}  // namespace game
