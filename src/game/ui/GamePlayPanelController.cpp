#include "game/ui/GamePlayPanelController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/services/AdsController.h"
#include "game/services/ServiceClients.h"
#include "game/tutorial/TutorialController.h"
#include "platform/IAnalytics.h"

namespace game
{
namespace
{
// The offer's answers mean something only while the run waits on it; a
// stale tap (the offer left up after the run ended) must not start a run.
bool OfferIsLive()
{
    return GameManager::State() == GameState::Continue;
}
}  // namespace

void GamePlayPanelController::Pause()
{
    PauseClicked.Invoke();
    GameManager::SetState(GameState::Paused);
}

void GamePlayPanelController::ContinuePopUp()
{
    if (GameManager::is_in_tutorial)
    {
        // Before the guided run's first landing a fall starts it again.
        if (!TutorialController::RestartGuidedRun())
            ContinueChoice(false);
        return;
    }
    GameManager* manager = GameManager::Instance();
    if (manager && manager->usedContinue)
    {
        GameManager::SetState(GameState::Finished);
        return;
    }
    if (ENGINE_CHECK(ContinuePopUpPanel))
    {
        ContinuePopUpPanel->SetActive(true);
        RestartCountdown();
    }
    if (manager)
        manager->usedContinue = true;
    DisablePauseButton.Invoke();
}

void GamePlayPanelController::ContinueChoice(bool yes)
{
    if (!OfferIsLive())
        return;
    if (yes)
    {
        engine::Log::Info("EVENT_TRACK showing rewarded video to continue");
        if (AdsController* ads = AdsController::Instance())
            ads->ShowRewardedVideo(AdsController::RewardedVidType::continueLife);
    }
    else
    {
        GameManager::SetState(GameState::Finished);
    }
    EnablePauseButton.Invoke();
}

void GamePlayPanelController::ContinueWithVideo()
{
    if (!OfferIsLive())
        return;
    ContinueChoice(true);
    AdsController* ads = AdsController::Instance();
    if (ads && ads->AdStarted)
        CloseContinueOffer();
}

void GamePlayPanelController::ContinueForGems()
{
    if (!OfferIsLive())
        return;
    Player* player = GameManager::Player();
    if (!player || player->Diamonds() < ContinuePrice)
    {
        TransitionToShop.Invoke();
        return;
    }
    engine::Log::Info("EVENT_TRACK spending gems to live");
    if (ServiceClients::analytics)
        ServiceClients::analytics->SendAttributionEvent(
            "spending_gems_continue_gameplay",
            {{"price", "30"}, {"description", "continue gameplay"}});
    player->DecreaseDiamondsAmount(ContinuePrice);
    GameManager::SetState(GameState::Running);
    CloseContinueOffer();
    EnablePauseButton.Invoke();
}

void GamePlayPanelController::ContinueAnimEnded()
{
    CloseContinueOffer();
    ContinueChoice(false);
}

void GamePlayPanelController::CloseContinueOffer()
{
    if (ENGINE_CHECK(ContinuePopUpPanel))
        ContinuePopUpPanel->SetActive(false);
}

// The countdown keeps its place while the offer is hidden under another
// panel (the diamond shop) and runs on from there when it shows again; only a
// new offer starts it from the full time.
void GamePlayPanelController::RestartCountdown()
{
    auto* countdown = ContinuePopUpPanel->GetComponent<engine::Animator>();
    if (ENGINE_CHECK(countdown))
        countdown->Play(CountdownState, 0, 0.0f);
}

bool GamePlayPanelController::continueOfferShown() const
{
    return ENGINE_CHECK(ContinuePopUpPanel) && ContinuePopUpPanel->activeInHierarchy();
}

void GamePlayPanelController::OnEnable()
{
    lastState_ = GameManager::State();
}

// A run ends here (not through the pause panel, which has its own way back)
// when the state turns Finished while this panel is shown.
void GamePlayPanelController::Update()
{
    const GameState state = GameManager::State();
    const bool ended = state == GameState::Finished || state == GameState::FirstFinished;
    const bool wasEnded =
        lastState_ == GameState::Finished || lastState_ == GameState::FirstFinished;
    lastState_ = state;
    if (ended && !wasEnded)
    {
        CloseContinueOffer();
        RunFinished.Invoke();
    }
}

}  // namespace game
