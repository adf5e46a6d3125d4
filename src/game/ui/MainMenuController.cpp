/*
 * Handles the main menu's start-up and its buttons. While the tutorial is due, Start passes over
 * the menu and launches a run; otherwise it brings up the diamond counter. Most buttons first ask
 * allowTransition, which refuses them while the tutorial's spotlight is on its reward or store
 * steps. Reward and Skins have conditions of their own: Reward schedules the move to the store
 * step and sets rewardAlreadyBlocked, which Skins needs before it starts the big-store step.
 */
#include "game/ui/MainMenuController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Slingshot.h"
#include "game/services/FacebookLikeShare.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/PurrflyAchievementsScript.h"
#include "game/tutorial/TutorialShaderScript.h"
#include "game/ui/GUIController.h"
#include "game/ui/GemCount.h"

namespace game
{

void MainMenuController::Start()
{
    // enableFakeSplash works from this shared copy, not from the member, so it has nothing to
    // switch on until a menu has started.
    staticCanvasFakeSplash = canvasFakeSplash;
    if (SharedData::ShowTutorial())
    {
        // Same order as in Play: listeners hear of the click before the manager starts the run.
        PlayClicked.Invoke();
        if (GameManager* manager = GameManager::Instance())
            manager->StartGame();
        return;
    }
    if (GemCount* gems = GameManager::GemCount())
    {
        gems->gameObject().SetActive(true);
        if (ENGINE_CHECK(gems->gemAnimator))
            gems->gemAnimator->SetInteger(
                "Visible", static_cast<int>(GUIController::Transition::ShowGemButton::Full));
    }
}

void MainMenuController::OnEnable()
{
    if (GemCount* gems = GameManager::GemCount())
        gems->UpdateGemCounter();
    if (!SharedData::ShowTutorial())
        if (auto* achievements = PurrflyAchievementsScript::Instance())
            achievements->GetUnlockedAchiCount();
}

void MainMenuController::OnDestroy()
{
    // Cleared only while it still refers to this menu's splash, so a menu that has registered a
    // different one since keeps it.
    if (staticCanvasFakeSplash == canvasFakeSplash)
        staticCanvasFakeSplash = nullptr;
}

using SpotState = TutorialShaderScript::TUTORIAL_STATE;

bool MainMenuController::tutShaderInRewardOrStore() const
{
    if (!ENGINE_CHECK(tutShaderScript))
        return false;
    const SpotState s = tutShaderScript->state;
    return s == SpotState::REWARD || s == SpotState::TRANSITION_REWARD_STORE ||
           s == SpotState::STORE || s == SpotState::TRANSITION_STORE_STORE_BIG;
}

bool MainMenuController::SpotlightInReward() const
{
    return ENGINE_CHECK(tutShaderScript) && tutShaderScript->state == SpotState::REWARD;
}

bool MainMenuController::allowTransition() const
{
    // Outside the tutorial the spotlight is not looked at, so the answer is true whatever state it
    // was left in.
    return !(GameManager::is_in_tutorial && tutShaderInRewardOrStore());
}

void MainMenuController::Play()
{
    if (!allowTransition())
        return;
    PlayClicked.Invoke();
    if (GameManager* manager = GameManager::Instance())
        manager->StartGame();
}

void MainMenuController::Settings()
{
    if (allowTransition())
        SettingsCliked.Invoke();
}

void MainMenuController::Achievements()
{
    if (!allowTransition())
        return;
    if (auto* achievements = PurrflyAchievementsScript::Instance())
    {
        achievements->ShowAchievementsList();
        achievements->GetUnlockedAchiCount();
    }
}

void MainMenuController::Leaderboards()
{
    if (!allowTransition())
        return;
    LeaderboardManager::ShowLeaderboardsUI();
}

void MainMenuController::Like()
{
    if (!allowTransition())
        return;
    if (auto* like = GetComponent<FacebookLikeShare>())
        like->OnLikeButtonClick();
}

void MainMenuController::Share()
{
    if (!allowTransition())
        return;
    if (auto* like = GetComponent<FacebookLikeShare>())
        like->OnShareButtonClick();
}

void MainMenuController::Reward()
{
    RewardClicked.Invoke();
    // RewardClicked goes out on every click, but the flag lets the spotlight's move be scheduled
    // just once.
    if (!rewardAlreadyBlocked && GameManager::is_in_tutorial && SpotlightInReward())
    {
        StartCoroutine(switchStateToStore());
        rewardAlreadyBlocked = true;
    }
}

void MainMenuController::Skins()
{
    // The skins stay shut during the reward step; they open once switchStateToStore has moved the
    // spotlight on.
    if (GameManager::is_in_tutorial && SpotlightInReward())
        return;
    if (!hasChangedToBigStore && rewardAlreadyBlocked)
    {
        // Started on the spotlight's own component, so the routine belongs to that object and not
        // to the menu.
        if (ENGINE_CHECK(tutShaderScript))
            cor = tutShaderScript->StartCoroutine(tutShaderScript->switchStateToBigStore());
        hasChangedToBigStore = true;
    }
    SkinsClicked.Invoke();
}

engine::Routine MainMenuController::switchStateToStore()
{
    // Waits in real time, so a stopped game clock does not hold the tutorial up.
    co_await engine::WaitForSecondsRealtime(SwitchToStoreSeconds);
    if (!ENGINE_CHECK(tutShaderScript))
        co_return;
    // The conditions are read again because they may have changed during the wait: still on the
    // reward step, the spotlight moves towards the store; in any other case it ends in NOTHING.
    tutShaderScript->state = GameManager::is_in_tutorial && SpotlightInReward()
                                 ? SpotState::TRANSITION_REWARD_STORE
                                 : SpotState::NOTHING;
}

void MainMenuController::enableFakeSplash()
{
    if (staticCanvasFakeSplash)
        staticCanvasFakeSplash->SetActive(true);
    Slingshot::enabledFakeScreen = true;
}

}  // namespace game
