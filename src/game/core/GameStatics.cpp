/*
 * Writes starting values into static variables spread over several classes, because these outlive
 * the objects of a game and would carry over into the next one.
 */
#include "game/core/GameStatics.h"

#include "game/core/GameManager.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Slingshot.h"
#include "game/services/PlayTimeTracker.h"
#include "game/tutorial/TutorialController.h"
#include "game/ui/GUIController.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/MenuReadySignal.h"

namespace game
{

void ResetGameStatics()
{
    GameManager::is_in_tutorial = false;
    SharedData::totalPlayTime = 0.0;
    SharedData::fastJumpTimer = 0.0f;
    // Starts at 1 for the default character, which IsCharacterUnlocked reports as unlocked without
    // counting it.
    SharedData::CharachtersUnlocked = 1;
    Slingshot::beginTutorial = true;
    Slingshot::enabledFakeScreen = false;
    TutorialController::tutorialMode = false;
    TutorialController::tutorialStep = 0;
    // Otherwise a run cut short would still be marked as running.
    PlayTimeTracker::gameRunning = false;
    GUIController::needsAchievementsAfterBack = false;
    MainMenuController::staticCanvasFakeSplash = nullptr;
    MainMenuController::cor = {};
    MenuReadySignal::Reset();
}

}  // namespace game
