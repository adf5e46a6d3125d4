/*
 * Stands in for an ad service by appending incoming calls to public vectors that a test can read
 * back, and by passing reports to a listener only when asked. Initialize stores the name that
 * FindListener later looks up, so it has to run before Deliver can reach the intended object.
 * ShowPlacement sends no report by itself; DeliverVideo plays the pause, reward and resume
 * sequence through Deliver.
 */
#include "platform/ads/RecordingAdClient.h"

#include "platform/ads/AdListenerLookup.h"
#include "platform/ads/IRewardedVideoListener.h"

namespace platform
{

void RecordingAdClient::Initialize(const std::string& name, const AdsConfiguration& config)
{
    ++initializeCount;
    listenerObjectName = name;
    configuration = config;
}

void RecordingAdClient::CreatePlacement(const std::string& placementName, AdSizeClass sizeClass)
{
    // Both vectors grow together, so a size has the same index as its placement's name; repeated
    // names are kept.
    createdPlacements.push_back(placementName);
    createdSizes.push_back(sizeClass);
}

void RecordingAdClient::StartAutomaticReloading(const std::string& placementName)
{
    reloadingPlacements.push_back(placementName);
}

bool RecordingAdClient::ShowPlacement(const std::string& placementName)
{
    shownPlacements.push_back(placementName);
    return showResult_;
}

IRewardedVideoListener* RecordingAdClient::FindListener() const
{
    // Looked up afresh on each delivery, so no listener pointer is held between calls.
    return FindAdListener(listenerObjectName);
}

bool RecordingAdClient::Deliver(Report report, const std::string& placementName)
{
    IRewardedVideoListener* listener = FindListener();
    if (!listener)
        return false;
    switch (report)
    {
        case Report::HaveAd:
            listener->OnHaveAd(placementName);
            break;
        case Report::NoAd:
            listener->OnNoAd(placementName);
            break;
        case Report::PauseForAd:
            listener->OnPauseForAd(placementName);
            break;
        case Report::UserEarnedIncentive:
            listener->OnUserEarnedIncentive(placementName);
            break;
        case Report::ResumeAfterAd:
            listener->OnResumeAfterAd(placementName);
            break;
    }
    return true;
}

bool RecordingAdClient::DeliverVideo(const std::string& placementName, bool watchedToEnd)
{
    // The first report doubles as the check for a listener; without one the reward is not
    // attempted.
    if (!Deliver(Report::PauseForAd, placementName))
        return false;
    if (watchedToEnd)
        Deliver(Report::UserEarnedIncentive, placementName);
    return Deliver(Report::ResumeAfterAd, placementName);
}

}  // namespace platform
