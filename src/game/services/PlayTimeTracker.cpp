/*
 * Adds up frame time while a run is in progress and sends an attribution event when a sum passes
 * its mark. The sums start again with each new component, but the sent flags are static and
 * outlast it.
 */
#include "game/services/PlayTimeTracker.h"

#include "engine/core/Time.h"
#include "game/services/ServiceClients.h"
#include "platform/IAnalytics.h"

namespace game
{
namespace
{
void Send(const char* name, const platform::AnalyticsParams& params = {})
{
    if (platform::IAnalytics* analytics = ServiceClients::analytics)
        analytics->SendAttributionEvent(name, params);
}
}  // namespace

void PlayTimeTracker::Start()
{
    time5min = 0.0;
    time = 0.0;
}

void PlayTimeTracker::Update()
{
    if (gameRunning && !triggered30min)
        Count(engine::Time::deltaTime());
}

void PlayTimeTracker::Count(float seconds)
{
    if (triggered30min)
        return;
    time5min += seconds;
    time += seconds;
    // The comparison is strict, so a sum of exactly 300 waits for the next frame; the reset then
    // drops any overshoot.
    if (time5min > T_5_MIN)
    {
        Send("gameplay_time_5min");
        time5min = 0.0;
    }
    if (time > T_10_MIN && !triggered10min)
    {
        Send("gameplay_time_10min");
        triggered10min = true;
    }
    if (time > T_30_MIN && !triggered30min)
    {
        Send("gameplay_time_30min", {{"value", "30 minutes"}});
        triggered30min = true;
    }
}

}  // namespace game
