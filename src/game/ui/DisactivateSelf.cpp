#include "game/ui/DisactivateSelf.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game
{

void DisactivateSelf::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    // Asked back in while it slid out: it stays, and slides in next.
    if (!animator.GetBool("Out"))
        return;
    engine::GameObject& panel = animator.gameObject();
    if (auto* rect = panel.GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0.0f, 0.0f});
    panel.SetActive(false);
}

}  // namespace game
