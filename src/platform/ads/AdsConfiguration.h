#pragma once
// What the game passes to the ad client when it initialises it: the record's
// defaults, with the player's consent put in at start.
#include <string>

#include "platform/ads/AdsConsent.h"

namespace platform
{

struct AdsConfiguration
{
    std::string AlternativeBundleId;
    bool ConsentRequired = true;
    std::string InitialRules;
    bool ShouldCacheRules = true;
    bool ShouldReportUsingAlternativeBundleId = true;
    int TestModeAccountId = 0;
    bool UseDebugShake = true;
    bool UseGeoLocation = false;
    AdsConsent Consent;
};

}  // namespace platform
