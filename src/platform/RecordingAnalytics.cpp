/*
 * Turns both kinds of events into one list in the order they were sent, then answers lookups by
 * scanning that list for an exact name.
 */
#include "platform/RecordingAnalytics.h"

namespace platform
{

void RecordingAnalytics::SendAttributionEvent(const std::string& name,
                                              const AnalyticsParams& params)
{
    AnalyticsEvent event{AnalyticsKind::Attribution, name, {}};
    // Attribution texts are converted one by one into the event's value type; engine values
    // already have it and are copied whole.
    for (const auto& [key, text] : params) event.params.emplace(key, text);
    events_.push_back(std::move(event));
}

void RecordingAnalytics::SendEngineEvent(const std::string& name, const AnalyticsValues& values)
{
    events_.push_back(AnalyticsEvent{AnalyticsKind::Engine, name, values});
}

// The pointer leads into events_, so it holds only until the next event is sent or Clear() is
// called; FindLast and FindAll hand out the same kind.
const AnalyticsEvent* RecordingAnalytics::Find(const std::string& name) const
{
    for (const AnalyticsEvent& event : events_)
        if (event.name == name)
            return &event;
    return nullptr;
}

const AnalyticsEvent* RecordingAnalytics::FindLast(const std::string& name) const
{
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->name == name)
            return &*it;
    return nullptr;
}

std::vector<const AnalyticsEvent*> RecordingAnalytics::FindAll(const std::string& name) const
{
    std::vector<const AnalyticsEvent*> found;
    for (const AnalyticsEvent& event : events_)
        if (event.name == name)
            found.push_back(&event);
    return found;
}

std::size_t RecordingAnalytics::Count(const std::string& name) const
{
    return FindAll(name).size();
}

}  // namespace platform
