/*
 * Looks up the pause menu group's animator at the start; a click then fires its "Appear" trigger
 * and asks the game manager, if there is one, to pause.
 */
#include "game/ui/PauseButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"

namespace game
{

void PauseButton::Start()
{
    if (pauseMenuGroup)
        pauseMenuGroupAnimator = pauseMenuGroup->GetComponent<engine::Animator>();
}

void PauseButton::OnClick()
{
    if (pauseMenuGroupAnimator)
        pauseMenuGroupAnimator->SetTrigger("Appear");
    if (GameManager* manager = GameManager::Instance())
        manager->PauseGame();
}

}  // namespace game
