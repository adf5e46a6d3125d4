/*
 * Carries a rewarded video from client start-up to payout. The first instance to wake configures
 * the client from the stored consent, and the client's availability reports then set two flags
 * from which the button states are derived. A show request records what the video is for, and the
 * later reward and resume callbacks read that record to choose between gems and a continued run.
 * For a continue video the reward callback has to come before the resume one, because resume reads
 * the flag that the reward sets.
 */
#include "game/services/AdsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/services/ServiceClients.h"
#include "game/ui/GemCount.h"
#include "platform/IAnalytics.h"
#include "platform/ads/IRewardedVideoClient.h"

namespace game
{
namespace
{
// The scene's objects read null between a scene's end and the next one's
// copy handing its own over: the ads live on through reloads.
void SetShown(engine::GameObject* button, bool shown)
{
    if (!button)
        return;
    // An object without a Button component is still shown or hidden; only the interactable step is
    // skipped.
    if (auto* b = button->GetComponent<engine::Button>())
        b->SetInteractable(shown);
    button->SetActive(shown);
}

void SetActive(engine::GameObject* object, bool active)
{
    if (object)
        object->SetActive(active);
}

void SendAttribution(const std::string& name, const platform::AnalyticsParams& params)
{
    if (ServiceClients::analytics)
        ServiceClients::analytics->SendAttributionEvent(name, params);
}
}  // namespace

void AdsController::Awake()
{
    if (_instance && _instance != this)
    {
        // The duplicate passes on its handles and returns before InitialiseClient, so the
        // placement is not created a second time on a scene reload.
        _instance->AdoptSceneReferences(*this);
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    InitialiseClient();
}

void AdsController::OnDestroy()
{
    // A destroyed duplicate is not the registered instance and must leave the handle alone, or a
    // reload would unregister the survivor.
    if (_instance == this)
        _instance = nullptr;
}

platform::AdsConfiguration AdsController::BuildConfiguration(int consentObtained)
{
    platform::AdsConfiguration configuration;
    platform::AdsConsent consent;
    // Only a stored 1 counts as consent. The default 0 of a player who has not answered, or any
    // other value, gives None.
    consent.Type =
        consentObtained == 1 ? platform::ConsentTypes::Simple : platform::ConsentTypes::None;
    configuration.Consent = consent;
    return configuration;
}

void AdsController::InitialiseClient()
{
    const int consentObtained = engine::PlayerPrefs::GetInt(SharedData::AD_CONSENT_OBTAINED, 0);
    configuration_ = BuildConfiguration(consentObtained);
    if (platform::IRewardedVideoClient* client = ServiceClients::adClient)
    {
        client->Initialize(gameObject().name(), configuration_);
        client->CreatePlacement(rewardedVideoPlacement, platform::AdSizeClass::RewardedVideo);
        client->StartAutomaticReloading(rewardedVideoPlacement);
    }
    else
    {
        engine::Log::Warning("Ad log: no ad client; rewarded videos are off");
    }
    engine::Log::Info("Ad log: stored consent " + std::to_string(consentObtained));
    // Runs with or without a client, so the shop and skins buttons stay hidden until OnHaveAd
    // reports a video.
    ToggleAdButtonsVisibility(true);
}

// The surviving instance takes the buttons of the scene just loaded; its old
// ones went with the old scene.
void AdsController::AdoptSceneReferences(const AdsController& fresh)
{
    gemCount = fresh.gemCount;
    adButtonShop = fresh.adButtonShop;
    adButtonSkins = fresh.adButtonSkins;
    continueAd = fresh.continueAd;
    continueGems = fresh.continueGems;
    // Applies the last known availability to the new buttons at once instead of leaving them as
    // the scene set them until the next report.
    ApplyAvailability();
}

void AdsController::ApplyAvailability()
{
    // Before the first report haveAd_ is false only by default, so the continue pair is left as
    // the scene has it.
    if (!availabilityKnown_)
    {
        ToggleAdButtonsVisibility(true);
        return;
    }
    // The mask is the inverse of availability: with a video ready the shop and skins buttons show
    // and continueAd replaces continueGems; without one, only continueGems of the four is active.
    ToggleAdButtonsVisibility(!haveAd_);
    SetActive(continueAd.Get(), haveAd_);
    SetActive(continueGems.Get(), !haveAd_);
}

void AdsController::ToggleAdButtonsVisibility(bool maskOn)
{
    SetShown(adButtonShop.Get(), !maskOn);
    SetShown(adButtonSkins.Get(), !maskOn);
}

void AdsController::OnHaveAd(const std::string& placementName)
{
    haveAd_ = true;
    // Must be set before ApplyAvailability, which otherwise takes its early return and keeps the
    // buttons hidden.
    availabilityKnown_ = true;
    ApplyAvailability();
    engine::Log::Info("Ad log: OnHaveAd. Placement name: " + placementName);
}

void AdsController::OnNoAd(const std::string& placementName)
{
    haveAd_ = false;
    availabilityKnown_ = true;
    ApplyAvailability();
    engine::Log::Info("Ad log: OnNoAd. Placement name: " + placementName);
}

void AdsController::OnPauseForAd(const std::string& placementName)
{
    engine::Log::Info("Ad log: OnPauseForAd. Placement name: " + placementName);
}

void AdsController::ShowRewardedVideo(RewardedVidType type)
{
    engine::Log::Info("Ad log: funkcja do rewarded video");
    platform::IRewardedVideoClient* client = ServiceClients::adClient;
    // A missing client or a refused show leaves AdStarted and the recorded type unchanged, so no
    // later resume is taken for this request.
    if (!client || !client->ShowPlacement(rewardedVideoPlacement))
        return;
    AdStarted = true;
    rewardedVideoType = type;
    engine::Log::Info("Ad log: rewarded video shown");
    engine::Log::Info("EVENT_TRACK showing rewarded video SUCCESS 1");
}

void AdsController::OnUserEarnedIncentive(const std::string& placementName)
{
    // Both kinds of video share one placement, so the placement name cannot tell them apart; the
    // type recorded at show time does.
    if (rewardedVideoType == RewardedVidType::continueLife)
    {
        SendAttribution("rewarded_video_continue", {{"purpose", "continue game_continue"}});
        // Only marks the video as watched; the game state changes later, in OnResumeAfterAd.
        if (GameManager* manager = GameManager::Instance())
            manager->continueAdWatchedToEnd = true;
        return;
    }
    PayGems(placementName);
}

void AdsController::PayGems(const std::string& placementName)
{
    SendAttribution("rewarded_video_gems", {{"purpose", "get diamonds"}});
    engine::Log::Info("Ad log: earned incentive. Placement name: " + placementName);
    Player* player = GameManager::Player();
    // With a player present, its count is raised first and then saved as the total: 120 becomes
    // 170 in both places. Without one, the saved balance is raised directly.
    if (player)
    {
        player->IncrementDiamondsAmount(GemsForVideo);
        SharedData::SetDiamonds(player->Diamonds());
    }
    else
    {
        SharedData::SetDiamonds(SharedData::Diamonds() + GemsForVideo);
    }
    if (gemCount)  // none between scenes (see SetShown)
        gemCount->UpdateGemCounter();
}

void AdsController::OnResumeAfterAd(const std::string& placementName)
{
    if (AdStarted)
    {
        // Only a continue video decides the run. A diamonds video leaves it
        // alone: the continue offer sends a player short of diamonds to the
        // shop to earn them, and back at the offer they can pay.
        GameManager* manager = GameManager::Instance();
        // Without a manager the video counts as not watched, which ends the run if it is still at
        // the continue offer.
        const bool watched = manager && manager->continueAdWatchedToEnd;
        if (rewardedVideoType == RewardedVidType::continueLife &&
            GameManager::State() == GameState::Continue)
            GameManager::SetState(watched ? GameState::Running : GameState::Finished);
        // Cleared so that a second resume without a new video does not decide the run again.
        AdStarted = false;
    }
    engine::Log::Info("Ad log: OnResumeAfterAd. Placement name: " + placementName);
}

}  // namespace game
