#pragma once
// The reports an ad client sends about a placement. The client looks the
// listener up by the name of its scene object and delivers every report on
// the main thread, between frames.
#include <string>

namespace platform
{

class IRewardedVideoListener
{
public:
    virtual ~IRewardedVideoListener() = default;

    // A video has been loaded and can be shown.
    virtual void OnHaveAd(const std::string& placementName) = 0;
    // Loading failed; no video can be shown.
    virtual void OnNoAd(const std::string& placementName) = 0;
    // The video takes over the screen.
    virtual void OnPauseForAd(const std::string& placementName) = 0;
    // The player watched far enough to be rewarded.
    virtual void OnUserEarnedIncentive(const std::string& placementName) = 0;
    // The video has closed; the game has the screen again.
    virtual void OnResumeAfterAd(const std::string& placementName) = 0;
};

}  // namespace platform
