/*
 * Copies the game state into the animator's "Visible" bool on enabling and late in each frame, so
 * no caller has to report a change.
 */
#include "game/ui/PauseButtonVisibility.h"

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"

namespace game
{

bool PauseButtonVisibility::ShownIn(GameState state)
{
    switch (state)
    {
        case GameState::Running:
        case GameState::Paused:
        // Shown through the resume wait too, so the button stays up for the whole pause.
        case GameState::UnPausing:
            return true;
        default:
            return false;
    }
}

void PauseButtonVisibility::OnEnable()
{
    Apply();
}

void PauseButtonVisibility::LateUpdate()
{
    Apply();
}

void PauseButtonVisibility::Apply()
{
    if (ENGINE_CHECK(animator) && animator->isActiveAndEnabled())
        animator->SetBool("Visible", ShownIn(GameManager::State()));
}

}  // namespace game
