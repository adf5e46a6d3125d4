#include "game/ui/BackKey.h"

#include <cstring>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/services/AdsController.h"
#include "game/ui/GUIController.h"

namespace game
{

void BackKey::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && ENGINE_CHECK(gui) && !Blocked())
        OnBackKey();
}

// A slide or the failure flash holds the blocker up; a video owns the screen.
bool BackKey::Blocked() const
{
    if (ENGINE_CHECK(gui->RaycastBlocker) && gui->RaycastBlocker->activeInHierarchy())
        return true;
    const AdsController* ads = AdsController::Instance();
    return ads && ads->AdStarted;
}

// Each answer is the control's own click, so the key can never do what the
// screen would refuse (a pause outside live play, a resume while running).
void BackKey::OnBackKey()
{
    if (ENGINE_CHECK(sheetCloseButton) && sheetCloseButton->gameObject().activeInHierarchy())
    {
        Press(sheetCloseButton.Get());
        return;
    }
    const engine::GameObject* top = gui->currentActivePanel.Get();
    if (!ENGINE_CHECK(top))
        return;
    const char* name = top->name().c_str();
    if (std::strcmp(name, GUIController::GameplayPanelName) == 0)
        Press(pauseButton.Get());
    else if (std::strcmp(name, GUIController::PausePanelName) == 0)
        Press(resumeButton.Get());
    else if (std::strcmp(name, GUIController::ConfirmPanelName) == 0)
        Press(noButton.Get());
    else if (!gui->navigationHistory.empty() && gui->navigationHistory.back().showBackbutton &&
             ENGINE_CHECK(gui->backKeyObject))
        gui->TriggerTransition(gui->backKeyObject.Get());
}

bool BackKey::Press(engine::Button* button)
{
    if (!ENGINE_CHECK(button) || !button->IsInteractable())
        return false;
    button->onClick().Invoke();
    return true;
}

}  // namespace game
