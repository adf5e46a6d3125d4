#include "game/ui/MenuSlideWithCamera.h"

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/ui/PanelAnimators.h"

namespace game
{

// A run's end always pans a scene that has the camera's controller; the
// pan itself starts later in the same frame, from the game manager's routine.
bool MenuSlideWithCamera::PanningBack()
{
    const GameState s = GameManager::State();
    return GameManager::CameraScript() &&
           (s == GameState::Finished || s == GameState::FirstFinished);
}

// Also on activation: the move that brings the menu back activates it and
// sets its slide in the same call, before this frame's Update.
void MenuSlideWithCamera::OnEnable()
{
    Apply();
}

void MenuSlideWithCamera::Update()
{
    Apply();
}

void MenuSlideWithCamera::Apply()
{
    if (ENGINE_CHECK(animator))
        animator->SetBool(PanelAnimators::WithCamera, PanningBack());
}

}  // namespace game
