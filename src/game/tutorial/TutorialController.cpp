#include "game/tutorial/TutorialController.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Slingshot.h"

namespace game
{

void TutorialController::Start()
{
    if (!SharedData::ShowTutorial())
        return;
    tutorialMode = true;
    // A scene loaded again mid-tutorial (the pause's Menu) guides from the first jump.
    tutorialStep = 0;
    Slingshot::beginTutorial = true;
    Slingshot::enabledFakeScreen = false;
    if (tutorialObject)
        tutorialObject->SetActive(true);
    GameManager::is_in_tutorial = true;
}

}  // namespace game
