#include "game/tutorial/TutorialController.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Slingshot.h"
#include "game/tutorial/TutorialShaderScript.h"

namespace game
{

// Set while the scene is built, before any component's first frame reads it
// (the panel controller keeps its start-up cover up in tutorial mode).
void TutorialController::Awake()
{
    const bool pending = SharedData::ShowTutorial();
    GameManager::is_in_tutorial = pending;
    tutorialMode = pending;
    if (!pending)
        return;
    // A scene loaded again mid-tutorial (the pause's Menu) guides from the first jump.
    tutorialStep = 0;
    Slingshot::beginTutorial = true;
    Slingshot::enabledFakeScreen = false;
    TutorialShaderScript::can = false;
}

void TutorialController::Start()
{
    if (tutorialMode && tutorialObject)
        tutorialObject->SetActive(true);
}

}  // namespace game
