/*
 * Start looks up the pause menu group's animator so that OnClick can fire "Appear" on it before
 * asking for the pause; a missing animator does not stop the pause.
 */
#include "game/ui/PauseButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"

namespace game
{

void PauseButton::Start()
{
    if (ENGINE_CHECK(pauseMenuGroup))
        pauseMenuGroupAnimator = pauseMenuGroup->GetComponent<engine::Animator>();
}

void PauseButton::OnClick()
{
    if (ENGINE_CHECK(pauseMenuGroupAnimator))
        pauseMenuGroupAnimator->SetTrigger("Appear");
    if (GameManager* manager = GameManager::Instance())
        manager->PauseGame();
}

}  // namespace game
