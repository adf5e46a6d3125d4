#pragma once
// The rewarded-video client that keeps the game whole offline: "loading" is
// a short real-time wait whose outcome the fill mode decides, and "a video"
// is a full-screen in-game panel (AdVideoPanel) counting down five seconds
// with a close button. Watching to the end earns the reward; closing early
// does not. Reports go to the listener object between frames, in the order
// a real client sends them: OnPauseForAd, OnUserEarnedIncentive (only when
// watched to the end), OnResumeAfterAd; and OnHaveAd / OnNoAd after every
// loading attempt. All waits are real time: the game's time is often stopped.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/ads/AdFillMode.h"
#include "platform/ads/AdVideoPanelStyle.h"
#include "platform/ads/IRewardedVideoClient.h"

namespace platform
{

class AdVideoPanel;

class LocalRewardedVideoClient : public IRewardedVideoClient, public engine::EngineSystem
{
public:
    static constexpr float kLoadSeconds = 0.5f;
    static constexpr float kRetrySeconds = 4.0f;
    static constexpr float kVideoSeconds = 5.0f;

    // Registers itself with the engine's frame; removes itself when destroyed.
    explicit LocalRewardedVideoClient(AdFillMode mode = AdFillMode::Fill);
    ~LocalRewardedVideoClient() override;

    void Initialize(const std::string& listenerObjectName,
                    const AdsConfiguration& configuration) override;
    void CreatePlacement(const std::string& placementName, AdSizeClass sizeClass) override;
    void StartAutomaticReloading(const std::string& placementName) override;
    bool ShowPlacement(const std::string& placementName) override;

    // The video panel's close button: ends the video without the reward.
    void CloseVideo();

    // The look of the video panel; the next video opens with it.
    void SetPanelStyle(AdVideoPanelStyle style) { panelStyle_ = std::move(style); }
    const AdVideoPanelStyle& panelStyle() const { return panelStyle_; }

    AdFillMode mode() const { return mode_; }
    void SetMode(AdFillMode mode) { mode_ = mode; }
    bool initialized() const { return initialized_; }
    const AdsConfiguration& configuration() const { return configuration_; }
    bool videoShowing() const { return showing_; }
    // Seconds of the video still to watch.
    float videoRemaining() const { return remaining_; }
    bool HasLoadedAd(const std::string& placementName) const;
    int loadAttempts() const { return attempts_; }

    // Reports are delivered here, after the frame.
    void PostFrame() override;
    void OnPanelDestroyed(AdVideoPanel* panel);

private:
    enum class Report
    {
        HaveAd,
        NoAd,
        PauseForAd,
        UserEarnedIncentive,
        ResumeAfterAd
    };
    struct Placement
    {
        std::string name;
        bool autoReload = false;
        bool loaded = false;
        double nextAttemptAt = -1.0;  // real seconds; < 0: no attempt pending
    };

    Placement* Find(const std::string& name);
    const Placement* Find(const std::string& name) const;
    void ScheduleAttempt(Placement& placement, float delay);
    void RunDueAttempts();
    bool NextAttemptFills();
    void AdvanceVideo(float dt);
    void EndVideo(bool watchedToEnd);
    void OpenPanel();
    void ClosePanel();
    void Queue(Report report, const std::string& placement);
    void DeliverQueued();

    AdFillMode mode_;
    bool initialized_ = false;
    std::string listenerName_;
    AdsConfiguration configuration_;
    std::vector<Placement> placements_;
    int attempts_ = 0;
    double now_ = 0.0;
    bool showing_ = false;
    std::string showingPlacement_;
    float remaining_ = 0.0f;
    AdVideoPanel* panel_ = nullptr;
    AdVideoPanelStyle panelStyle_;
    std::vector<std::pair<Report, std::string>> queue_;
    std::vector<std::pair<Report, std::string>> delivering_;
};

}  // namespace platform
