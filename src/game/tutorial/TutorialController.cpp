#include "game/tutorial/TutorialController.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/IController.h"
#include "game/gameplay/Slingshot.h"
#include "game/tutorial/TutorialShaderScript.h"
#include "game/world/AutoplayBot.h"

namespace game
{

// Set while the scene is built, before any component's first frame reads it
// (the panel controller keeps its start-up cover up in tutorial mode).
void TutorialController::Awake()
{
    const bool pending = SharedData::ShowTutorial();
    GameManager::is_in_tutorial = pending;
    tutorialMode = pending;
    handWanted_ = false;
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
    ShowHand(tutorialMode);
}

bool TutorialController::Guiding()
{
    return tutorialMode && GameManager::is_in_tutorial;
}

void TutorialController::ReleaseFiredNothing()
{
    if (Guiding())
        handWanted_ = true;
}

bool TutorialController::RestartGuidedRun()
{
    if (!Guiding() || tutorialStep != 0 || GameManager::State() != GameState::Continue)
        return false;
    // The state routine's way on from a fall: the first pole rises again
    // under the cat, as after a paid continue, but with nothing paid.
    GameManager::SetState(GameState::Running);
    handWanted_ = true;
    return true;
}

// Once the guided run is over (the spotlight was shown), the next run is an
// ordinary one, however the player started it: with its continue offer, its
// best score and no hand.
void TutorialController::EndTourAtARun()
{
    TutorialShaderScript* spotlight = TutorialShaderScript::tutorialShaderScriptStatic.Get();
    if (!spotlight || !spotlight->WasShown())
        return;
    tutorialMode = false;
    const GameState s = GameManager::State();
    if (GameManager::is_in_tutorial && (s == GameState::Initializing || s == GameState::Running))
        spotlight->EndForRun();
}

void TutorialController::ShowHand(bool shown)
{
    if (ENGINE_CHECK(tutorialObject) && tutorialObject->activeSelf() != shown)
        tutorialObject->SetActive(shown);
}

void TutorialController::Update()
{
    EndTourAtARun();
    if (!Guiding())
    {
        ShowHand(false);
        return;
    }
    const Cat* cat = GameManager::Cat();
    const Slingshot* slingshot = cat ? cat->Slingshot() : nullptr;
    // An aim started (not a tap on a button): the player does it now.
    if (slingshot && slingshot->isAiming)
    {
        ShowHand(false);
        idleSeconds_ = 0.0f;
        handWanted_ = false;
        return;
    }
    IController* input = GameManager::Controller();
    if (!AutoplayBot::ReadyToJump() || (input && input->IsScreenTouched()))
    {
        idleSeconds_ = 0.0f;
        return;
    }
    // Game time: a pause does not count as a wait.
    idleSeconds_ += engine::Time::deltaTime();
    if (handWanted_ || idleSeconds_ >= HandAgainAfterSeconds)
    {
        handWanted_ = false;
        ShowHand(true);
    }
}

}  // namespace game
