/*
 * Plays the ad client's part with timers and a report queue. Calls from the game only change state
 * and queue reports; PostFrame advances the clock, the video and the loading attempts, then
 * delivers what has gathered, so listeners never run inside those calls. A placement must be
 * created before it can reload, and must have loaded before it can be shown. Showing uses up the
 * loaded video, and the end of the showing schedules the next load.
 */
#include "platform/ads/LocalRewardedVideoClient.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/ads/AdListenerLookup.h"
#include "platform/ads/AdVideoPanel.h"
#include "platform/ads/IRewardedVideoListener.h"

namespace platform
{

LocalRewardedVideoClient::LocalRewardedVideoClient(AdFillMode mode) : mode_(mode)
{
    engine::Engine::Instance().AddSystem(this);
}

LocalRewardedVideoClient::~LocalRewardedVideoClient()
{
    engine::Engine::Instance().RemoveSystem(this);
    // A panel still open may outlive the client, so its pointer back is cleared.
    if (panel_)
        panel_->Detach();
}

void LocalRewardedVideoClient::Initialize(const std::string& listenerObjectName,
                                          const AdsConfiguration& configuration)
{
    initialized_ = true;
    listenerName_ = listenerObjectName;
    configuration_ = configuration;
    engine::Log::Info(std::string("Local ad client: initialised for ") + listenerObjectName +
                      ", consent " + ConsentTypeName(configuration.Consent.Type) + ", fill mode " +
                      AdFillModeName(mode_));
}

void LocalRewardedVideoClient::CreatePlacement(const std::string& placementName, AdSizeClass)
{
    // A repeated name keeps the existing placement with its loaded video and pending attempt.
    if (!Find(placementName))
        placements_.push_back(Placement{placementName});
}

void LocalRewardedVideoClient::StartAutomaticReloading(const std::string& placementName)
{
    Placement* placement = Find(placementName);
    // Unknown names are ignored, and a second call does not push back an attempt already waiting.
    if (!placement || placement->autoReload)
        return;
    placement->autoReload = true;
    ScheduleAttempt(*placement, kLoadSeconds);
}

bool LocalRewardedVideoClient::ShowPlacement(const std::string& placementName)
{
    Placement* placement = Find(placementName);
    // One video at a time: a refusal changes nothing and queues no report.
    if (!initialized_ || showing_ || !placement || !placement->loaded)
        return false;
    placement->loaded = false;
    showing_ = true;
    showingPlacement_ = placementName;
    // Set before the panel opens, because building it already reads videoRemaining().
    remaining_ = kVideoSeconds;
    OpenPanel();
    Queue(Report::PauseForAd, placementName);
    return true;
}

void LocalRewardedVideoClient::CloseVideo()
{
    if (showing_)
        EndVideo(false);
}

bool LocalRewardedVideoClient::HasLoadedAd(const std::string& placementName) const
{
    const Placement* placement = Find(placementName);
    return placement && placement->loaded;
}

void LocalRewardedVideoClient::PostFrame()
{
    const float dt = engine::Time::unscaledDeltaTime();
    now_ += dt;
    // Delivery comes last, so a video that ends or a load that finishes in this frame is reported
    // in the same frame.
    AdvanceVideo(dt);
    RunDueAttempts();
    DeliverQueued();
}

void LocalRewardedVideoClient::OnPanelDestroyed(AdVideoPanel* panel)
{
    // ClosePanel clears panel_ before destroying, so only a panel the client still counts as open
    // passes this test.
    if (panel_ != panel)
        return;
    panel_ = nullptr;
    // The panel went with its scene (an engine reset): the video is over, unrewarded.
    if (showing_)
        EndVideo(false);
}

LocalRewardedVideoClient::Placement* LocalRewardedVideoClient::Find(const std::string& name)
{
    for (Placement& p : placements_)
        if (p.name == name)
            return &p;
    return nullptr;
}

const LocalRewardedVideoClient::Placement* LocalRewardedVideoClient::Find(
    const std::string& name) const
{
    for (const Placement& p : placements_)
        if (p.name == name)
            return &p;
    return nullptr;
}

void LocalRewardedVideoClient::ScheduleAttempt(Placement& placement, float delay)
{
    placement.nextAttemptAt = now_ + delay;
}

// Reports are only queued in this loop, so no listener can add a placement and move the vector
// while it is being walked.
void LocalRewardedVideoClient::RunDueAttempts()
{
    for (Placement& p : placements_)
    {
        // The small slack absorbs rounding in the summed frame times, so an attempt is not held
        // back a frame.
        if (p.nextAttemptAt < 0.0 || now_ + 1e-9 < p.nextAttemptAt)
            continue;
        // Cleared first so each attempt runs once. A failure at 10.0 s then sets the next for 14.0
        // s; a success sets none, and loading resumes after the showing.
        p.nextAttemptAt = -1.0;
        p.loaded = NextAttemptFills();
        Queue(p.loaded ? Report::HaveAd : Report::NoAd, p.name);
        if (!p.loaded && p.autoReload)
            ScheduleAttempt(p, kRetrySeconds);
    }
}

bool LocalRewardedVideoClient::NextAttemptFills()
{
    ++attempts_;
    switch (mode_)
    {
        case AdFillMode::Fill:
            return true;
        case AdFillMode::NoFill:
            return false;
        case AdFillMode::Flaky:
            // The counter is shared by all placements: with a single one, attempt 1 fails and
            // attempt 2, four seconds later, fills.
            return attempts_ % 2 == 0;
    }
    return true;
}

void LocalRewardedVideoClient::AdvanceVideo(float dt)
{
    if (!showing_)
        return;
    remaining_ -= dt;
    // Summed frame times may stop just short of five seconds; the tolerance counts that as watched
    // to the end.
    if (remaining_ <= 1e-4f)
    {
        remaining_ = 0.0f;
        EndVideo(true);
    }
}

void LocalRewardedVideoClient::EndVideo(bool watchedToEnd)
{
    // Copied because the member is cleared below while the reports and the rescheduling still need
    // the name.
    const std::string placementName = showingPlacement_;
    // Cleared before the panel goes, so nothing that happens during its removal can end the video
    // a second time.
    showing_ = false;
    showingPlacement_.clear();
    ClosePanel();
    if (watchedToEnd)
        Queue(Report::UserEarnedIncentive, placementName);
    Queue(Report::ResumeAfterAd, placementName);
    if (Placement* p = Find(placementName); p && p->autoReload)
        ScheduleAttempt(*p, kLoadSeconds);
}

void LocalRewardedVideoClient::OpenPanel()
{
    ClosePanel();
    panel_ = &AdVideoPanel::Create(*this);
}

void LocalRewardedVideoClient::ClosePanel()
{
    if (!panel_)
        return;
    AdVideoPanel* panel = panel_;
    // Let go in both directions before the destruction, so the panel's OnDestroy finds no client
    // to report to.
    panel_ = nullptr;
    panel->Detach();
    engine::Destroy(panel->gameObject());
}

void LocalRewardedVideoClient::Queue(Report report, const std::string& placement)
{
    queue_.emplace_back(report, placement);
}

void LocalRewardedVideoClient::DeliverQueued()
{
    if (queue_.empty())
        return;
    // A listener may call back into the client (show again); new reports wait.
    delivering_.swap(queue_);
    for (const auto& [report, placement] : delivering_)
    {
        // Looked up for each report, since handling an earlier one may have removed or replaced
        // the object. With no listener the report is dropped, not kept for later.
        IRewardedVideoListener* listener = FindAdListener(listenerName_);
        if (!listener)
            continue;
        switch (report)
        {
            case Report::HaveAd:
                listener->OnHaveAd(placement);
                break;
            case Report::NoAd:
                listener->OnNoAd(placement);
                break;
            case Report::PauseForAd:
                listener->OnPauseForAd(placement);
                break;
            case Report::UserEarnedIncentive:
                listener->OnUserEarnedIncentive(placement);
                break;
            case Report::ResumeAfterAd:
                listener->OnResumeAfterAd(placement);
                break;
        }
    }
    // Must be empty before the next swap, or these reports would return to queue_ and be sent
    // again.
    delivering_.clear();
}

}  // namespace platform
