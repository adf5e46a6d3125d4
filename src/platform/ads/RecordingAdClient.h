#pragma once
// The ad client fake for tests: records every call, answers ShowPlacement
// with a chosen result and delivers reports on request, addressed like the
// real client's (to the listener object found by name).
#include <string>
#include <vector>

#include "platform/ads/IRewardedVideoClient.h"

namespace platform
{

class IRewardedVideoListener;

class RecordingAdClient : public IRewardedVideoClient
{
public:
    enum class Report
    {
        HaveAd,
        NoAd,
        PauseForAd,
        UserEarnedIncentive,
        ResumeAfterAd
    };

    void Initialize(const std::string& listenerObjectName,
                    const AdsConfiguration& configuration) override;
    void CreatePlacement(const std::string& placementName, AdSizeClass sizeClass) override;
    void StartAutomaticReloading(const std::string& placementName) override;
    bool ShowPlacement(const std::string& placementName) override;

    void SetShowResult(bool result) { showResult_ = result; }
    // Sends `report` for `placementName` to the initialised listener; false
    // when no active object of that name carries one.
    bool Deliver(Report report, const std::string& placementName);
    // A whole watched (or closed-early) video after a successful show.
    bool DeliverVideo(const std::string& placementName, bool watchedToEnd);

    int initializeCount = 0;
    std::string listenerObjectName;
    AdsConfiguration configuration;
    std::vector<std::string> createdPlacements;
    std::vector<AdSizeClass> createdSizes;
    std::vector<std::string> reloadingPlacements;
    std::vector<std::string> shownPlacements;

private:
    IRewardedVideoListener* FindListener() const;
    bool showResult_ = true;
};

}  // namespace platform
