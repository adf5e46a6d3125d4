#pragma once
// The ad-mediation client as the game uses it: rewarded videos only.
#include <string>

#include "platform/ads/AdsConfiguration.h"

namespace platform
{

enum class AdSizeClass : int
{
    RewardedVideo = 0
};

class IRewardedVideoClient
{
public:
    virtual ~IRewardedVideoClient() = default;

    // `listenerObjectName`: the scene object every report is addressed to
    // (its component implementing IRewardedVideoListener).
    virtual void Initialize(const std::string& listenerObjectName,
                            const AdsConfiguration& configuration) = 0;
    virtual void CreatePlacement(const std::string& placementName, AdSizeClass sizeClass) = 0;
    // Loads a video now and again after every showing; each attempt ends in
    // OnHaveAd or OnNoAd.
    virtual void StartAutomaticReloading(const std::string& placementName) = 0;
    // True when a video has started.
    virtual bool ShowPlacement(const std::string& placementName) = 0;
};

}  // namespace platform
