#pragma once
// Rewarded videos: initialises the ad client with the player's consent, keeps
// one placement loading, shows or hides the video buttons as videos come and
// go, shows a video on request and pays its reward when the client reports it
// was watched to the end. One instance lives across scene loads; the copy a
// newly loaded scene brings hands its buttons over and destroys itself.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "platform/ads/AdsConfiguration.h"
#include "platform/ads/IRewardedVideoListener.h"

namespace game
{

class GemCount;

class AdsController : public engine::Component, public platform::IRewardedVideoListener
{
public:
    enum class RewardedVidType : int
    {
        gemsForAd = 0,
        continueLife = 1
    };

    static constexpr const char* rewardedVideoPlacement = "TailhopRewardedVideoPlacement";
    static constexpr int GemsForVideo = 50;

    static AdsController* Instance() { return _instance.Get(); }

    RewardedVidType rewardedVideoType = RewardedVidType::gemsForAd;
    bool AdStarted = false;
    // The scene's objects: the instance outlives them on every reload, until
    // the new scene's copy hands its own over.
    engine::Handle<GemCount> gemCount;
    engine::Handle<engine::GameObject> adButtonShop;
    engine::Handle<engine::GameObject> adButtonSkins;
    engine::Handle<engine::GameObject> continueAd;
    engine::Handle<engine::GameObject> continueGems;

    void ShowRewardedVideo(RewardedVidType type);
    void ToggleAdButtonsVisibility(bool maskOn);

    void OnHaveAd(const std::string& placementName) override;
    void OnNoAd(const std::string& placementName) override;
    void OnPauseForAd(const std::string& placementName) override;
    void OnUserEarnedIncentive(const std::string& placementName) override;
    void OnResumeAfterAd(const std::string& placementName) override;

    // What the last availability report said (false before the first).
    bool haveAd() const { return haveAd_; }
    // The configuration handed to the client at start.
    const platform::AdsConfiguration& configuration() const { return configuration_; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<AdsController> _instance;

    static platform::AdsConfiguration BuildConfiguration(int consentObtained);
    void InitialiseClient();
    void AdoptSceneReferences(const AdsController& fresh);
    void ApplyAvailability();
    void PayGems(const std::string& placementName);

    platform::AdsConfiguration configuration_;
    bool haveAd_ = false;
    bool availabilityKnown_ = false;
};

}  // namespace game
